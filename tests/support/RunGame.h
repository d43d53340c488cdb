/*
 * Starts a program through the shell, collects its output and exit code, and reads single
 * preference rows straight from the save database. A test runs the game to its end first and then
 * calls ReadPref() on the same save directory, so it checks what reached the disk.
 */
#pragma once
// Runs the real haulway executable for end-to-end tests, and reads back what it saved.
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace testsupport {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Inside single quotes the shell treats only the quote itself as special, so each one closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
inline std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

inline GameRun RunProgram(const std::string& binary, const std::vector<std::string>& args) {
    std::string command = ShellQuote(binary);
    for (const auto& a : args) command += " " + ShellQuote(a);
    command += " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // -1 stands both for a shell that could not be started and for one that did not exit normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline GameRun RunGame(const std::vector<std::string>& args) { return RunProgram(HAULWAY_BINARY, args); }

// One row of prefs.sqlite3, read the way the sqlite3 tool would.
struct PrefRow {
    std::string kind;
    std::string value;
    std::string storageType;  // typeof(value): integer, real or text
};

// Gives nullopt when the file cannot be opened, the query cannot be prepared or the key has no
// row. Opening read-only keeps a missing database from being created by the check itself.
inline std::optional<PrefRow> ReadPref(const std::string& saveDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::string file = saveDir + "/prefs.sqlite3";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when the open fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_stmt* st = nullptr;
    std::optional<PrefRow> row;
    if (sqlite3_prepare_v2(db, "SELECT kind, CAST(value AS TEXT), typeof(value) FROM prefs WHERE key = ?", -1, &st,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            row = PrefRow{text(0), text(1), text(2)};
        }
    }
    // The statement goes before its connection, since sqlite3_close() refuses while one is
    // outstanding; finalizing null is harmless.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return row;
}

}  // namespace testsupport
