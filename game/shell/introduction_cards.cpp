/*
 * Holds the texts, pictures and voice timings of the introduction cards in one constant table and
 * finds an entry by its number. FindIntroductionCard goes through cards(), which builds the table
 * on the first call and hands out the same one afterwards. Callers therefore get pointers into
 * shared data that lives until the program ends, and have nothing to free. A screen picks its card
 * by number, for example 1 for character selection and 14 for activity selection, so renumbering
 * an entry also means changing the screen that uses it.
 */
#include "game/shell/introduction_cards.h"

namespace {
// Keeping the table inside a function means its strings and vectors are built at the first lookup
// and not at program start, so no other static object can meet it half built. The language makes
// that first construction happen once, even if two threads ask together. Returning a const
// reference avoids copying the eighteen cards for a lookup, and keeps callers from changing an
// entry.
const std::vector<IntroductionCard>& cards() {
  // Entries are filled by position: number, picture, text, voice lines, total. A field added in
  // the middle of IntroductionCard would shift the values after it. The total is written by hand,
  // not computed: card 1 has lines of 4.07 and 5.06 s and a total of 9.13, so retiming a line
  // means editing both. Neighbouring string pieces are joined without a gap, which is why a piece
  // ends in a space where the sentence goes on. Pictures may repeat, as Intro_swimming.png does
  // for cards 5 and 7, so a picture does not identify a card.
  static const std::vector<IntroductionCard> table = {
      {1,
       "Intro_charselection.png",
       "Select a character and play a wonderful journey to be a Mr Zentavo. There will be "
       "multiple character options with different countries. Choose your favourite one.",
       {{"Select a character and play a wonderful journey to be a Mr Zentavo.mp3", 4.07f},
        {"There will be multiple character options with different countries.mp3", 5.06f}},
       9.13f},
      {2,
       "Intro_Annouce.png",
       "Mr Zentavo contest is one of the biggest competitions in the world. So many guys come up "
       "from different countries with their charm, ambition and purpose. The Mr Zentavo "
       "competition is about to start, now. So let's enjoy this amazing journey of Mr Zentavo.",
       {{"Mr Zentavo contest is one of the biggest competitions in the world_01.mp3", 9.27f},
        {"Mr Zentavo contest is one of the biggest competitions in the world_02.mp3", 7.1f}},
       16.37f},
      {3,
       "",
       "All the contestants are getting ready for the first event. Let's make our contestant "
       "most charming among all the contestants. Let's dress him up.",
       {{"Every baby responds happiness to the sounds.mp3", 3.78f},
        {"The baby feels amused about the music.mp3", 2.74f},
        {"In the reaction, baby got entertained.mp3", 2.79f},
        {"Dad's also trying to play some nice music for the baby.mp3", 3.68f}},
       11.11f},
      {4,
       "Intro_rampwalk.png",
       "All the contestants need to introduce themselves to show the people who they are, from "
       "where they are coming. Contestants are dressed up very well and are ready for their "
       "introduction. Every contestant represents one country from where he belongs.",
       {{"All the contestants need to introduce themselves_01.mp3", 9.87f},
        {"All the contestants need to introduce themselves_02.mp3", 3.92f}},
       13.79f},
      {5,
       "Intro_swimming.png",
       " Rampwalk results are declared now. So let's move to the sports competition \u2013 Round "
       "one. The anchor of this contest is going to announce for the next round. Let's hear it "
       "now.",
       {{"Rampwalk results are declared now.mp3", 6.16f},
        {"The anchor of this contest is going to announce for the next round.mp3", 5.45f}},
       11.61f},
      {6,
       "Intro_racing.png",
       "First round of sports competition starts with running. All participants are ready to "
       "race so let's bring it on.",
       {{"First round of sports competition starts with running.mp3", 7.41f}},
       7.41f},
      {7,
       "Intro_swimming.png",
       "After running competition, there's a swimming competition. Contestants need to perform "
       "their best and swim till the other end.",
       {{"After running competition, there's a swimming competition.mp3", 7.54f}},
       7.54f},
      {8,
       "Intro_gardenclean.png",
       "The next round of this Mr Zentavo contest is Garden Cleaning. Every contestant needs to "
       "put garbage bags into the dustbin at the other end of the garden.",
       {{"The next round of this Mr Zentavo contest is Garden Cleaning.mp3", 8.82f}},
       8.82f},
      {9,
       "Intro_cook.png",
       "The Cooking competition. Yes, it's time for contestants to make a delicious dish to win "
       "this cooking competition. Let's see how they perform.",
       {{"The Cooking competition.mp3", 9.24f}},
       9.24f},
      {10,
       "Intro_cycling.png",
       "The next event of this Mr Zentavo contest is round two of sports. This round includes "
       "two sports competition, one is Horse Race and the second one is Cycling.",
       {{"The next event of this Mr Zentavo contest is round 2 of sports.mp3", 11.28f}},
       11.28f},
      {11,
       "Intro_horserace.png",
       "The Horse Race. In this sport, contestants need to ride the horse till the finish line. "
       "Whoever reaches first at the finish line, will win the race.",
       {{"The Horse Race_01.mp3", 6.0f}, {"The Horse Race_02.mp3", 3.76f}},
       9.76f},
      {12,
       "Intro_cycling.png",
       "Now it's time for Cycling Race. Every contestant wants to reach the finish line. Let's "
       "see who can make it happen.",
       {{"Now it's time for Cycling Race.mp3", 7.31f}},
       7.31f},
      {13,
       "Intro_propose.png",
       "In this event, every participant needs to propose a girl. Judges will give the score as "
       "per their propose skills and confidence.",
       {{"In this event, every participant needs to propose a girl.mp3", 8.74f}},
       8.74f},
      {14,
       "Intro_tracking.png",
       "In the Mr Zentavo contest, every contestant needs to perform some extra productive "
       "activities like farming and teaching. These activities can be beneficial for the "
       "contestants.",
       {{"In the Mr Zentavo contest, every contestant needs to perform_01.mp3", 7.49f},
        {"In the Mr Zentavo contest, every contestant needs to perform_02.mp3", 3.73f}},
       11.22f},
      {15,
       "Intro_farming.png",
       "Some farming tasks have to be performed by the contestants. Planting of corn, wheat and "
       "apple is included in the farming activities. Let's see how these guys perform it.",
       {{"Some farming tasks have to be performed by the contestants.mp3", 4.02f},
        {"Some farming tasks have to be performed by the contestants_02.mp3", 7.7f}},
       11.72f},
      {16,
       "Intro_teaching.png",
       "In this event, contestants need to teach the students in the school. Judges will see how "
       "much they are concerned about teaching others.",
       {{"In this event, contestants need to teach the students in the school.mp3", 3.71f},
        {"Judges will see how much they are concerned about teaching others.mp3", 3.65f}},
       7.36f},
      {17,
       "Intro_winner.png",
       "In no time, Winner's name will be announced by the judges. All the people in the crowd, "
       "all the contestants and millions of people are waiting for the name of the next Mr "
       "Zentavo. Let's see who get the title of Mr Zentavo.",
       {{"In no time, Winner's name will be announced by the judges_01.mp3", 5.48f},
        {"In no time, Winner's name will be announced by the judges_02.mp3", 5.9f},
        {"In no time, Winner's name will be announced by the judges_03.mp3", 2.51f}},
       13.89f},
      {18,
       "Intro_story.png",
       "Judges have declared the Mr Zentavo. But no one knows the journey of the Mr Zentavo. So "
       "let's see his wonderful story to be the Mr Zentavo.",
       {{"Judges have declared the Mr Zentavo.mp3", 9.6f}},
       9.6f},
  };
  return table;
}
}  // namespace

// Searches by the number field and not by position, so entries may be reordered or a number left
// out without breaking a lookup. The scan is linear, which is cheap for eighteen entries. The
// result is borrowed: it stays valid because the table is constant and its vector never grows
// after it is built.
const IntroductionCard* FindIntroductionCard(int number) {
  // The loop variable has to be a reference. With a copy, the address returned below would belong
  // to a local object that is gone once the function returns.
  for (const IntroductionCard& card : cards()) {
    // The first match wins, so a second entry with the same number could not be reached.
    if (card.number == number) return &card;
  }
  // Reached for numbers such as 0 or 19. There is no default card, so a caller has to test the
  // result before reading it.
  return nullptr;
}
