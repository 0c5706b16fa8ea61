#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace quillet {

// The files mapped into the process at one moment (libraries, fonts, caches), and how much
// of each mapping that holds nothing but clean copies of its file was resident.
struct MappedFiles {
    QSet<QString> files;
    // Resident kB by the mapping's start address.
    QHash<quintptr, qint64> cleanResidentKb;
};

// The files mapped into the process now.
MappedFiles mappedFiles();

// The file mapped into the process that holds address (a function or object of a shared
// library), as /proc/self/maps names it; empty if none does.
QString fileContaining(const void* address);

// Gives memory back to the system after a large part of the program (the views) has been
// destroyed: the heap's free memory, which the allocator would otherwise keep, and the
// resident pages that the process holds only as clean copies of their file (code, read-only
// data, fonts) of every file mapped since before, and of every mapping of a file mapped
// then that grew by 128 kB or more since (the views' text layout brings in much of the
// font libraries, mapped from the start but used by little else). Those pages stay in the
// system's file cache and come back on their next use.
void giveMemoryBack(const MappedFiles& before);

// Gives back, once start-up is done, what only start-up needed: the heap's free memory,
// the pages given back by giveSpentPagesBack, and the resident clean pages of the program's
// own code and of the SQLite library, most of which only start-up runs (opening and checking
// the store, reading every stored day, drawing the first icon). Whatever runs later comes
// back on its first use. Returns what is mapped and resident after it, for a later
// giveMemoryBack.
MappedFiles giveStartUpMemoryBack();

// Gives back the resident pages whose work is done:
// - those of the font files mapped now. The font engines keep every glyph they drew; a font
//   file is read again only for a glyph not drawn before, so once the text on screen is
//   drawn its pages sit unused, most of them brought in only because the kernel maps the
//   neighbours of every page read;
// - those of the relocation tables of every library loaded now, read by the dynamic linker
//   only while it binds a library, that is, at load for a library bound at once (as every
//   Qt library is). A later load reads those of the library it loads.
void giveSpentPagesBack();

} // namespace quillet
