// Opening a store file: checking it, moving a damaged one aside, falling back to memory.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <variant>
#include <vector>

#include "engine/store/file_header.h"
#include "engine/store/file_quarantine.h"
#include "engine/store/saved_store.h"
#include "engine/store/saved_store_impl.h"

namespace wg {

namespace fs = std::filesystem;
using store_detail::Statement;

namespace {

struct FileProblem {
    std::string text;  // reads after the file's path: "<path> is truncated (...)"
    bool damaged;      // the file itself is at fault and is moved aside; otherwise it is left alone
};

using Opened = std::unique_ptr<SavedStore::Impl>;

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

std::optional<std::string> directoryFault(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the directory " + dir.string() + " for " + path + ": " + ec.message();
    if (!fs::is_directory(dir, ec)) return dir.string() + " is not a directory";
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        return "cannot write in the directory " + dir.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// Runs a query and gathers the first column of every row; the SQLite result code on failure.
std::variant<std::vector<std::string>, int> column(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    std::vector<std::string> rows;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) return rc;
    return rows;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

FileProblem readFailure(sqlite3* db, int rc) {
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return FileProblem{"is in use by another program or another copy of the game", false};
    }
    return FileProblem{std::string("cannot be read: ") + sqlite3_errmsg(db), isDamageCode(rc)};
}

// Integrity and schema: the file must be sound and hold our table or no table at all.
std::optional<FileProblem> contentFault(sqlite3* db) {
    auto check = column(db, "PRAGMA quick_check(3)");
    if (auto* rc = std::get_if<int>(&check)) return readFailure(db, *rc);
    auto& report = std::get<std::vector<std::string>>(check);
    if (report.size() != 1 || report.front() != "ok") {
        std::string findings = joined(report, "; ");
        std::replace(findings.begin(), findings.end(), '\n', ' ');  // one error line
        return FileProblem{"is damaged (integrity check: " + findings + ")", true};
    }
    auto tables = column(db,
                         "SELECT name FROM sqlite_schema WHERE type = 'table'"
                         " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    if (auto* rc = std::get_if<int>(&tables)) return readFailure(db, *rc);
    auto& names = std::get<std::vector<std::string>>(tables);
    bool ours = std::find(names.begin(), names.end(), "saved_values") != names.end();
    if (ours) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM saved_values", -1, &raw, nullptr);
        Statement probe(raw);
        if (rc != SQLITE_OK)
            return FileProblem{"is not a save store (its value table has other columns)", true};
    } else if (!names.empty()) {
        return FileProblem{
            "is not a save store (it holds another program's tables: " + joined(names, ", ") + ")", true};
    }
    return std::nullopt;
}

std::variant<Opened, FileProblem> openFile(const std::string& path, const ErrorSink& errors,
                                           SavedStore::Sync sync) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Something else the user keeps there (a directory, a device) is not ours to move.
    if (fs::exists(status) && !fs::is_regular_file(status))
        return FileProblem{"is not a regular file", false};
    if (auto fault = store_detail::headerFault(path, sizeOf(path + "-wal") == 0)) {
        return FileProblem{*fault, true};
    }

    auto impl = std::make_unique<SavedStore::Impl>();
    impl->path = path;
    impl->errors = errors;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    impl->db.reset(raw);
    if (rc != SQLITE_OK) {
        return FileProblem{
            std::string("cannot be opened: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)),
            isDamageCode(rc)};
    }
    // Closing must not checkpoint a log into a file that turns out to be damaged.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, 200);
    // One game owns its save: holding the lock keeps the write-ahead log index in private memory,
    // which spares each read and write its file-lock calls, and a second game on the same file
    // finds it busy instead of interleaving its writes with ours.
    if (sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FileProblem{std::string("cannot be locked: ") + sqlite3_errmsg(raw), false};
    }
    if (sqlite3_db_readonly(raw, "main") == 1) return FileProblem{"cannot be written (read-only)", false};
    if (auto fault = contentFault(raw)) return *fault;

    auto mode = column(raw, "PRAGMA journal_mode = WAL");
    auto* modeRows = std::get_if<std::vector<std::string>>(&mode);
    if (!modeRows || modeRows->empty() || (*modeRows)[0] != "wal") {
        errors("saved store: " + path + " cannot use a write-ahead log; each write still commits on its own");
    }
    // After each copy into the file the log is cut back to this size, so that it does not hold
    // megabytes of a small disk for good.
    sqlite3_exec(raw, "PRAGMA journal_size_limit = 65536", nullptr, nullptr, nullptr);
    const char* syncPragma =
        sync == SavedStore::Sync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    if (sqlite3_exec(raw, syncPragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FileProblem{std::string("cannot be set up: ") + sqlite3_errmsg(raw), false};
    }
    if (auto failure = impl->prepare()) return FileProblem{"cannot be set up: " + *failure, false};
    // Every page of the file is in the file itself from the start (a new store's are still in the
    // log), so that emptying the log on a full disk later never needs the file to grow.
    sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return impl;
}

}  // namespace

SavedStore::OpenResult SavedStore::open(const std::string& path, ErrorSink errors, Sync sync) {
    errors = store_detail::orStandardError(std::move(errors));
    auto inMemoryBecause = [&](const std::string& problem) {
        errors("saved store: " + problem + "; progress is kept for this run only");
        OpenResult result{inMemory(errors), OpenOutcome::InMemory, problem, {}};
        result.store.impl_->tell("Progress cannot be saved: " + problem + ". It lasts for this run only.");
        return result;
    };
    if (path.empty()) return inMemoryBecause("no save file was named");
    if (auto fault = directoryFault(path)) return inMemoryBecause(*fault);

    std::error_code ec;
    bool existed = fs::exists(fs::symlink_status(path, ec));
    std::variant<Opened, FileProblem> first =
        !existed && store_detail::hasCompanions(path)
            ? FileProblem{"is missing but its -wal/-shm/-journal files are left over", true}
            : openFile(path, errors, sync);
    if (auto* opened = std::get_if<Opened>(&first)) {
        return OpenResult{
            SavedStore(std::move(*opened)), existed ? OpenOutcome::Opened : OpenOutcome::Created, {}, {}};
    }

    const FileProblem& problem = std::get<FileProblem>(first);
    std::string what = path + " " + problem.text;
    if (!problem.damaged) return inMemoryBecause(what);
    auto moved = store_detail::moveAside(path, std::chrono::system_clock::now());
    if (auto* failed = std::get_if<store_detail::MoveFailed>(&moved)) {
        return inMemoryBecause(what + ", and it could not be moved aside (" + failed->reason +
                               "); it is left as it was");
    }
    const std::string& newPath = std::get<store_detail::MovedAside>(moved).newPath;
    errors("saved store: " + what + "; it was moved aside to " + newPath + " and a fresh store was started");

    std::variant<Opened, FileProblem> fresh = openFile(path, errors, sync);
    if (auto* failed = std::get_if<FileProblem>(&fresh)) {
        return inMemoryBecause("a fresh store at " + path + " " + failed->text);
    }
    OpenResult result{SavedStore(std::move(std::get<Opened>(fresh))), OpenOutcome::Replaced, what, newPath};
    result.store.impl_->tell("The saved progress was damaged and could not be used; it was kept as " +
                             newPath + " and a new save was started.");
    return result;
}

}  // namespace wg
