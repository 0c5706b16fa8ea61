/*
 * gtest PrintTo overload so failing BrowserTabInfo comparisons show address, title and both
 * indexes.
 */
#pragma once

#include "web/BrowserTabInfo.h"

#include <ostream>

namespace quillet {

inline void PrintTo(const BrowserTabInfo& tab, std::ostream* out)
{
    *out << "{" << tab.url.toStdString() << " | " << tab.title.toStdString() << " | "
         << tab.windowIndex << " | " << tab.tabIndex << "}";
}

} // namespace quillet
