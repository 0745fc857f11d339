# Plays shell_pick.script headless and checks the trace: the three scenes in order, the page turn
# and the pick on character selection.
execute_process(
  COMMAND ${ZENTAVO} --headless --seconds 8 --seed 1 --script ${SCRIPT} --trace ${TRACE}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zentavo failed: ${status}")
endif()
file(STRINGS ${TRACE} lines)

set(scenes "")
set(events "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9.]+ scene (.*)$")
    list(APPEND scenes "${CMAKE_MATCH_1}")
    list(APPEND events "scene ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[0-9.]+ sound (arrow tap character\\.mp3|ToolApplyParticle\\.mp3) ")
    list(APPEND events "sound ${CMAKE_MATCH_1}")
  endif()
endforeach()

set(expected_scenes "SplashScreen;MainScreen;CharacterSelection")
if(NOT scenes STREQUAL expected_scenes)
  message(FATAL_ERROR "scenes were '${scenes}', expected '${expected_scenes}'")
endif()
set(expected_events
  "scene SplashScreen;scene MainScreen;sound ToolApplyParticle.mp3;scene CharacterSelection;sound arrow tap character.mp3;sound ToolApplyParticle.mp3")
if(NOT events STREQUAL expected_events)
  message(FATAL_ERROR "events were '${events}', expected '${expected_events}'")
endif()
