#pragma once

// Loads all content through the real boot path and reports one summary
// line; non-zero with a message naming the file, line and field on error.
int RunContentValidation();
