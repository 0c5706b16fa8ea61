#pragma once

namespace quillet {

// Gives memory back to the system after a large part of the program (the views, the
// network stack) has been destroyed: the heap's free memory, which the allocator would
// otherwise keep, and the resident pages of every mapped file that the process holds only
// as clean copies of the file (code, read-only data, fonts). Those pages stay in the
// system's file cache; the few the program goes on using come back on their next use,
// the many only the destroyed part used stay out.
void giveMemoryBack();

} // namespace quillet
