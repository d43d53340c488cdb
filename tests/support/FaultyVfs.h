/*
 * Wraps SQLite's default VFS so that writes pass through a counter before they reach the real
 * file. Install() copies the real VFS and swaps its open call; Open() then gives SQLite a file
 * object whose method table sends xWrite to Write() and forwards the other calls. The counters and
 * the registration are process-wide statics, so a fault strikes writes from any connection opened
 * through this VFS. Files opened before Install() keep their own methods and are not counted.
 */
#pragma once
// A SQLite file layer over the default one that counts every write any SQLite file in this
// process makes (database, -wal, -journal) and, on request, turns the writes after the Nth into
// "disk full" or aborts the process at the Nth, as a kill or a full disk would strike. Install()
// makes it the default, so the game's store uses it without knowing.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sqlite3.h>

namespace testsupport {

class FaultyVfs {
public:
    // Writes counted from the last Reset(), which also ends any fault.
    static void Reset() {
        State().writes = 0;
        // -1 means no limit, because 0 is a valid limit that fails the very first write.
        State().fullAfter = -1;
        State().abortAt = 0;
    }
    // The first n writes succeed (none for 0), every later one fails as on a full disk.
    static void FailWritesAfter(long n) {
        // Clears the count and the other fault first, so n counts from here and only one kind of
        // fault is armed at a time.
        Reset();
        State().fullAfter = n;
    }
    // The nth write kills the process (SIGABRT) before it reaches the file.
    static void AbortAtWrite(long n) {
        Reset();
        State().abortAt = n;
    }
    static long Writes() { return State().writes; }

    static bool Install() {
        sqlite3_initialize();
        Registration& r = Reg();
        if (r.installed) return true;
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (!real) return false;
        r.real = real;
        r.vfs = *real;
        r.vfs.zName = "haulway-faulty";
        // SQLite allocates this many bytes per open file: the File header and, right behind it,
        // the room the real VFS asks for.
        r.vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        r.vfs.xOpen = &Open;
        r.vfs.pNext = nullptr;
        r.installed = sqlite3_vfs_register(&r.vfs, 1) == SQLITE_OK;
        return r.installed;
    }
    static void Uninstall() {
        Registration& r = Reg();
        if (!r.installed) return;
        sqlite3_vfs_unregister(&r.vfs);
        sqlite3_vfs_register(r.real, 1);
        r.installed = false;
    }

private:
    struct Counters {
        std::atomic<long> writes{0};
        std::atomic<long> fullAfter{-1};
        std::atomic<long> abortAt{0};
    };
    // SQLite keeps the pointer to vfs after registration, so this object must stay at one address
    // while installed.
    struct Registration {
        sqlite3_vfs vfs{};
        sqlite3_vfs* real = nullptr;
        bool installed = false;
    };
    // base has to stay the first member: SQLite knows only a sqlite3_file*, and the casts in
    // Real() and Open() rely on both sharing one address.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static Counters& State() {
        static Counters counters;
        return counters;
    }
    static Registration& Reg() {
        static Registration registration;
        return registration;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // Counts from 1 and includes failing writes. After FailWritesAfter(2), writes 1 and 2 go
        // through and write 3 gets SQLITE_FULL, since 3 > 2. After AbortAtWrite(2), write 2 aborts
        // with only write 1 forwarded.
        const long n = ++State().writes;
        if (State().abortAt > 0 && n >= State().abortAt) std::abort();
        if (State().fullAfter >= 0 && n > State().fullAfter) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int Close(sqlite3_file* f) {
        const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
        f->pMethods = nullptr;
        return rc;
    }

    static const sqlite3_io_methods* Methods(const sqlite3_io_methods* real) {
        static sqlite3_io_methods methods;
        static bool made = false;
        if (!made) {
            methods = *real;
            methods.xClose = &Close;
            methods.xWrite = &Write;
            // Everything else forwards to the real file.
            methods.xRead = [](sqlite3_file* f, void* d, int a, sqlite3_int64 o) {
                return Real(f)->pMethods->xRead(Real(f), d, a, o);
            };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
                return Real(f)->pMethods->xTruncate(Real(f), s);
            };
            methods.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
                return Real(f)->pMethods->xFileSize(Real(f), s);
            };
            methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
            methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
            };
            methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
                return Real(f)->pMethods->xFileControl(Real(f), op, a);
            };
            methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            // The copied iVersion tells SQLite which entries exist, so the shared-memory calls are
            // wrapped from version 2 and the fetch calls from version 3; an older real table has
            // nothing to forward them to.
            if (real->iVersion >= 2) {
                methods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
                    return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m);
                };
                methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                    return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
                };
                methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
                methods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
            }
            if (real->iVersion >= 3) {
                methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int a, void** p) {
                    return Real(f)->pMethods->xFetch(Real(f), o, a, p);
                };
                methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
                };
            }
            made = true;
        }
        return &methods;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // Zeroed so that pMethods reads as null if the real open fails before setting it.
        std::memset(file->real, 0, static_cast<size_t>(Reg().real->szOsFile));
        f->pMethods = nullptr;
        const int rc = Reg().real->xOpen(Reg().real, name, file->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so this mirrors
        // the state the real file was left in.
        if (file->real->pMethods) f->pMethods = Methods(file->real->pMethods);
        return rc;
    }
};

}  // namespace testsupport
