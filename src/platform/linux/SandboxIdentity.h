#pragma once

#include <QString>

namespace quillet {

// The desktop-entry ID a sandboxed process runs as, so that a Flatpak or Snap application
// is named by its own entry rather than by its sandbox: from the process's cgroup path
// ("app-flatpak-<ID>-<n>.scope"; "snap.<snap>.<app>[-<uuid>].scope" or
// "snap.<snap>.<app>" runs as the entry "<snap>_<app>") or, for Flatpak, from the
// [Application] name of its .flatpak-info. Empty for a process that is not sandboxed.
QString sandboxApplicationId(const QString& cgroup, const QString& flatpakInfo);

// The same for a running process, read under procRoot (normally "/proc").
QString sandboxApplicationId(const QString& procRoot, qint64 processId);

} // namespace quillet
