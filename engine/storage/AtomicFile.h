// Whole-file reads and crash-safe replacement of a file, shared by the stored settings and the
// remote settings cache.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `contents` so that a crash or power loss at any moment leaves either the old
// file or the new one, never a mix: a temporary beside it is written, flushed and synced, renamed
// over the file, and the folder is synced. Creates the folder if missing. On failure returns false,
// sets *error (if given) to a reason naming the path, and leaves no temporary behind.
// The file is created readable by its owner only (mode 0600).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error);

// Removes temporaries that a writer killed mid-write left beside `file` (`<name>.tmp-XXXXXX`).
// A writer holds a shared lock (flock) on the folder while its temporary exists, and this takes the
// lock exclusively or does nothing: another instance writing in the same folder keeps its temporary,
// and the leftovers go at a later start.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// Keeps a damaged file beside the real one as `<file>.broken-<UTC time>[-n]`, a name no other file
// has (nothing is overwritten): moved when `move`, copied otherwise. The new path, or empty with
// *error set.
std::filesystem::path KeepBrokenFile(const std::filesystem::path& file, bool move, std::string* error);

// Writes damaged `text` (one stored value) beside `file` as `<file>.<label>.broken-<UTC time>[-n]`,
// owner-readable only, never over another file. The new path, or empty with *error set.
std::filesystem::path KeepBrokenText(const std::filesystem::path& file, const std::string& label,
                                     std::string_view text, std::string* error);

enum class ReadResult { OK, MISSING, FAILED };

// Reads a whole file. MISSING when it does not exist; FAILED (with *error set) for any other fault.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& contents, std::string* error);

}  // namespace engine
