// Selection entries and lists: the base of every entity shown in a list (TSelEntry), the
// wrapper that lets one list type hold entities of any kind (TGalSelEntry) and the shared,
// reference-counted list of wrappers (TSelList) with its stable sort.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "data/refptr.h"
#include "platform/bids/arrays.h"
#include "platform/bids/vectimp.h"
#include "platform/win/kernel/fatal.h"

class Printer;
class PaintContext;
class TSelEntry;
struct RecActeur;
struct RecFilm;
struct RecGenre;
struct RecRealisateur;
struct RecReferenceK7;

// The item data of an owner-drawn list box: the entity and its one-line text.
struct FakeStruct {
    static constexpr int kTailleTexte = 200;  // size of the text buffer
    static constexpr int kTexteUtile = 100;   // bytes of it in use, closing zero included

    TSelEntry* entry = nullptr;
    char* text = nullptr;
};

// Base of the entities. The virtual operations below are what lists, windows and forms
// call; the base versions do nothing and report success.
class TSelEntry {
  public:
    TSelEntry();
    virtual ~TSelEntry();
    TSelEntry(const TSelEntry&) = delete;
    TSelEntry& operator=(const TSelEntry&) = delete;

    // The entity's own list-box block; it lives as long as the entity.
    virtual FakeStruct* GetFakeStruct() const { return fake; }
    virtual void Afficher(Printer&) const {}
    virtual void Afficher(PaintContext&, int, int) const {}
    // Writes the one-line text followed by a zero byte.
    virtual void Afficher(std::ostream&) const {}
    // Writes the one-line text into the block's buffer (at most 99 characters and the zero)
    // and points the block at this entity.
    virtual void Afficher() const;
    // Comparisons with an entity of the same class.
    virtual int operator==(const TSelEntry&) const { return 1; }
    virtual int operator<(const TSelEntry&) const { return 1; }
    virtual int isSortable() { return 1; }
    virtual int IsModified() { return modified; }
    // The titles related to the entity last filled; none for the base.
    virtual BI_TCArrayAsVector* members() { return nullptr; }
    // The key text; none for the base.
    virtual const char* identifiant() const { return nullptr; }
    virtual int fill() { return 0; }
    virtual int getByKey() { return 0; }
    virtual int Ajouter() { return 0; }
    virtual int Modifier(void*) { return 0; }
    virtual int Supprimer() { return 0; }

  protected:
    FakeStruct* fake;
    std::int16_t modified = 0;
};

// One entity of any kind, owned; two wrappers compare as their entities do.
class TGalSelEntry {
  public:
    // Takes ownership of entity.
    explicit TGalSelEntry(TSelEntry* entity) : entity(entity) {}
    // An entity made from a record of its kind (the name, or the record with its links).
    explicit TGalSelEntry(const RecGenre& rec);
    explicit TGalSelEntry(const RecActeur& rec);
    explicit TGalSelEntry(const RecRealisateur& rec);
    explicit TGalSelEntry(const RecFilm& rec);
    explicit TGalSelEntry(const RecReferenceK7& rec);
    ~TGalSelEntry() { delete entity; }
    TGalSelEntry(const TGalSelEntry&) = delete;
    TGalSelEntry& operator=(const TGalSelEntry&) = delete;

    TSelEntry* transform() const { return entity; }
    int operator==(const TGalSelEntry& other) const { return *entity == *other.entity; }
    int operator<(const TGalSelEntry& other) const { return *entity < *other.entity; }

  private:
    TSelEntry* entity;
};

// The indirect counted vector of a selection list, with the stable ascending sort.
template <class T>
class CP_ICVectorImp : public BI_ICVectorImp<T> {
  public:
    CP_ICVectorImp(unsigned size, unsigned delta) : BI_ICVectorImp<T>(size, delta) {}

    int count() const { return static_cast<int>(BI_ICVectorImp<T>::count()); }

    // Ascending by the entries' operator<; entries that compare equal keep their order,
    // which is the order an insertion sort gives, in O(n log n).
    void sort() {
        std::stable_sort(this->begin(), this->end(), [](const T* a, const T* b) { return *a < *b; });
    }
};

// A shared list of entries; it owns them: destroying the list or detaching an entry with
// deletion destroys the entries and their entities.
template <class T>
class TSelList : public RefCntItem {
  public:
    static constexpr int kAucun = 0x7FFF;  // what find answers when nothing is equal

    TSelList() : data(101, 50) {}

    // Appends t, which the list then owns.
    virtual void add(T* t) {
        modified = 1;
        data.add(t);
    }

    // Index of the first entry equal to t (operator== of the entities), kAucun when none.
    virtual int find(T* t) const {
        for (int i = 0; i < data.count(); ++i) {
            if (*data[static_cast<unsigned>(i)] == *t) {
                return i + lowerbound;
            }
        }
        return kAucun;
    }

    // Removes the entry t (by identity), destroying it when policy dt says so.
    virtual void detach(T* t, TShouldDelete::DeleteType dt = TShouldDelete::NoDelete) {
        modified = 1;
        data.detach(t, dt);
    }

    virtual T* operator[](int loc) const {
        BX_PRECONDITION(loc >= lowerbound && loc < data.count());
        return data[static_cast<unsigned>(loc - lowerbound)];
    }

    // 1 when the list or any of its entities was changed, else 0.
    int IsModified() const {
        if (modified) {
            return 1;
        }
        for (int i = 0; i < data.count(); ++i) {
            if (data[static_cast<unsigned>(i)]->transform()->IsModified()) {
                return 1;
            }
        }
        return 0;
    }

    int count() const { return data.count(); }

    int lowerbound = 0;
    CP_ICVectorImp<T> data;
    std::int16_t modified = 0;
};
