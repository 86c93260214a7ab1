// The files of one database on disk: the main file and what SQLite keeps beside it.
#pragma once

#include <string>

namespace zubrel {

// True when a file lies at the path that holds no database header: it is empty, or shorter
// than one page and all zero (what a start killed while creating in place leaves).
bool holdsNoDatabase(const std::string& path);

// Removes the rollback journal, write-ahead log and shared-memory index beside the path. Only
// for a path that holds no database: replayed onto a new file, they would empty it.
void removeCompanionFiles(const std::string& path);

// Removes the file and its companions.
void removeDatabaseFiles(const std::string& path);

// Renames `from` over `to` in one step and makes the rename last; false (logged) on failure,
// with both files as they were.
bool replaceDatabaseFile(const std::string& from, const std::string& to);

}  // namespace zubrel
