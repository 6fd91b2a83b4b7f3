// Owners of the text API's objects for the tests: each frees its object
// with the API's own call when it goes.
#ifndef WORDBLIT_TESTS_SUPPORT_TEXT_OWNERS_H
#define WORDBLIT_TESTS_SUPPORT_TEXT_OWNERS_H

#include <memory>

#include "text/wordblit_cache.h"
#include "text/wordblit_layout.h"

struct LayoutDeleter {
  void operator()(WordblitLayout* layout) const { FreeWordblitLayout(layout); }
};
using LayoutPtr = std::unique_ptr<WordblitLayout, LayoutDeleter>;

struct CacheDeleter {
  void operator()(WordblitCache* cache) const { FreeWordblitCache(cache); }
};
using CachePtr = std::unique_ptr<WordblitCache, CacheDeleter>;

#endif
