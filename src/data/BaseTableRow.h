#pragma once

// Base of every table row type. Rows are plain records filled by the loader
// and read-only afterwards.
struct BaseTableRow {};
