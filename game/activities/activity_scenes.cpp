#include "game/activities/activity_scenes.h"

#include "game/activities/apple_view.h"
#include "game/activities/corn_view.h"
#include "game/activities/teacher_in_the_school.h"
#include "game/activities/wheat_view.h"
#include "game/foundation/scene_registry.h"

void RegisterActivityScenes() {
  // The activity selection opens the farms by name.
  RegisterScene(AppleView::kTypeName, &AppleView::createScene);
  RegisterScene(CornView::kTypeName, &CornView::createScene);
  RegisterScene(WheatView::kTypeName, &WheatView::createScene);
  // The loading screen opens the lesson by name.
  RegisterScene(TeacherInTheSchool::kTypeName, &TeacherInTheSchool::createScene);
}
