/*
 * Logs a starting line and returns success without reading any arguments.
 */
#include "platform/engine/log.h"

int main() {
  engine::log("zentavo: starting");
  return 0;
}
