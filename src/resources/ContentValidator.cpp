/*
 * Prints a notice and returns 0 without examining any content.
 */
#include "resources/ContentValidator.h"

#include <cstdio>

int RunContentValidation() {
  std::printf("validate: no content catalogue in this build yet\n");
  return 0;
}
