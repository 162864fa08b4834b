// The browser build downloads no bundles (no HTTP there, see
// HttpClientWeb.cpp), so nothing is checked against the manifest's MD5. The
// zero digest matches no manifest entry: a file that still asked would be
// refused, never taken as verified.
#include "platform/ContentHash.h"

ContentHash::Digest ContentHash::Of(std::string_view) { return Digest{}; }
