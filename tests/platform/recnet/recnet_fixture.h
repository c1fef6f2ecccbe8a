// Shared helpers of the record database tests: a temporary collection directory holding
// the shipped schema (or a variant of it), and small verbs on record types and sets.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recnet/database.h"

namespace recnet_test {

inline std::string ShippedSchema() {
    std::ifstream in(BOBX_DIST_DIR "/bobinot.dbd");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A directory removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "recnet-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }

  private:
    std::string path_;
};

// A record type as the tests use it: its numbers and a buffer of its size.
struct Type {
    BYTE rec = 0;
    WORD fld = 0;
    int size = 0;
};

// A set's four numbers.
struct Set {
    BYTE ownrec = 0;
    WORD ownmem = 0;
    BYTE memrec = 0;
    WORD memown = 0;
};

inline Type BindType(DataBase& db, const char* name, const char* key, int size) {
    Type t;
    t.size = size;
    EXPECT_EQ(db.getrecname(name, &t.rec), 0) << name;
    EXPECT_EQ(db.getfldname(key, &t.fld), 0) << name << "." << key;
    return t;
}

inline Set BindSet(DataBase& db, const char* owner, const char* member) {
    Set s;
    EXPECT_EQ(db.getrecname(owner, &s.ownrec), 0);
    EXPECT_EQ(db.getmemname(member, &s.ownmem), 0) << owner << " -> " << member;
    EXPECT_EQ(db.getrecname(member, &s.memrec), 0);
    EXPECT_EQ(db.getownname(owner, &s.memown), 0) << owner << " -> " << member;
    return s;
}

// A record buffer whose first field (the key of every type here) is `key`; `extra`
// lands at byte offset `at` (a film's year at 36, for instance).
inline std::vector<char> Record(const Type& t, const std::string& key, int at = -1, int16_t extra = 0) {
    std::vector<char> buf(t.size, 0);
    std::memcpy(buf.data(), key.data(), key.size());
    if (at >= 0 && at + static_cast<int>(sizeof extra) <= t.size) {
        std::memcpy(buf.data() + at, &extra, sizeof extra);
    }
    return buf;
}

// The schema's record types and sets, opened on a fresh directory.
class Collection {
  public:
    explicit Collection(const std::string& schema = ShippedSchema()) {
        dir.Write("bobinot.dbd", schema);
        status = db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd");
        if (status == 0) {
            Bind();
        }
    }

    void Bind() {
        acteur = BindType(db, "Acteur", "Nom", 21);
        cast = BindType(db, "Cast", "Nom", 21);
        film = BindType(db, "Film", "Titre", 123);
        genre = BindType(db, "Genre", "Libelle", 21);
        realisateur = BindType(db, "Realisateur", "Nom", 21);
        k7 = BindType(db, "ReferenceK7", "RefNbr", 24);
        k7Film = BindSet(db, "ReferenceK7", "Film");
        realFilm = BindSet(db, "Realisateur", "Film");
        filmCast = BindSet(db, "Film", "Cast");
        castFilm = BindSet(db, "Cast", "Film");
        genreFilm = BindSet(db, "Genre", "Film");
    }

    int Reopen() {
        db.db_close();
        status = db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd");
        if (status == 0) {
            Bind();
        }
        return status;
    }

    // Verbs. Each returns the database's status; texts are the record's key.
    int Add(Type& t, const std::string& key, int16_t year = 0) {
        return db.addrecord(D_ADD, t.rec, Record(t, key, 36, year).data());
    }
    int Find(Type& t, const std::string& key) {
        std::vector<char> buf = Record(t, key);
        const int status = db.getrecord(D_FIND, t.rec, t.fld, buf.data(), buf.data());
        last = buf;
        return status;
    }
    int Exists(Type& t, const std::string& key) {
        return db.findrecord(D_EXISTS, t.rec, t.fld, Record(t, key).data());
    }
    int Update(Type& t, const std::string& key, int16_t year = 0) {
        return db.updaterecord(D_UPDATE, t.rec, Record(t, key, 36, year).data());
    }
    int Delete(Type& t) { return db.deleterecord(D_DELETE, t.rec); }
    int First(Type& t) { return Read(t, D_FIRST); }
    int Next(Type& t) { return Read(t, D_NEXT); }
    int Read(Type& t, int code) {
        std::vector<char> buf(t.size, '\x7f');
        const int status = db.getrecord(code, t.rec, t.fld, buf.data(), nullptr);
        if (status == 0) {
            last = buf;
        }
        return status;
    }
    int FirstMember(Set& s, Type& member) { return SetRead(s, member, D_FIRSTMEM); }
    int NextMember(Set& s, Type& member) { return SetRead(s, member, D_NEXTMEM); }
    int SetRead(Set& s, Type& member, int code) {
        std::vector<char> buf(member.size, '\x7f');
        const int status = db.getset(code, s.ownrec, s.ownmem, s.memrec, s.memown, buf.data());
        if (status == 0) {
            last = buf;
        }
        return status;
    }
    int Owner(Set& s, Type& owner) {
        std::vector<char> buf(owner.size, '\x7f');
        const int status = db.getsetowner(D_OWNER, s.ownrec, s.ownmem, s.memrec, s.memown, buf.data());
        if (status == 0) {
            last = buf;
        }
        return status;
    }
    int Connect(Set& s) { return db.addordeleteset(D_CONNECT, s.ownrec, s.ownmem, s.memrec, s.memown); }
    int Disconnect(Set& s) { return db.addordeleteset(D_DISCONNECT, s.ownrec, s.ownmem, s.memrec, s.memown); }

    // Makes the record with this key current and connects the current member under it.
    int ConnectUnder(Set& s, Type& owner, const std::string& key) {
        const int status = Find(owner, key);
        return status != 0 ? status : Connect(s);
    }

    // Key of the record last read into a buffer.
    std::string LastKey() const { return std::string(last.data()); }
    int16_t LastYear() const {
        int16_t year;
        std::memcpy(&year, last.data() + 36, sizeof year);
        return year;
    }

    // Keys of a key-order walk from the first record, or of the current owner's members.
    std::vector<std::string> Keys(Type& t) {
        std::vector<std::string> keys;
        for (int s = First(t); s == 0; s = Next(t)) {
            keys.push_back(LastKey());
        }
        return keys;
    }
    std::vector<std::string> Members(Set& s, Type& member) {
        std::vector<std::string> keys;
        for (int st = FirstMember(s, member); st == 0; st = NextMember(s, member)) {
            keys.push_back(LastKey());
        }
        return keys;
    }

    TempDir dir;
    DataBase db;
    int status = -1;
    std::vector<char> last;
    Type acteur, cast, film, genre, realisateur, k7;
    Set k7Film, realFilm, filmCast, castFilm, genreFilm;
};

}  // namespace recnet_test
