#include "game/activities/activity_scenes.h"

#include "game/activities/apple_view.h"
#include "game/activities/corn_view.h"
#include "game/activities/teacher_in_the_school.h"
#include "game/activities/wheat_view.h"
#include "game/foundation/scene_registry.h"

void RegisterActivityScenes() {
  // The activity selection opens the farms by name.
  RegisterScene("AppleView", &AppleView::createScene);
  RegisterScene("CornView", &CornView::createScene);
  RegisterScene("WheatView", &WheatView::createScene);
  // The loading screen opens the lesson by name.
  RegisterScene("TeacherInTheSchool", &TeacherInTheSchool::createScene);
}
