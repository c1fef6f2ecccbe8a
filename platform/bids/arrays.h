// Arrays of object pointers indexed from a lower bound, with a starting room and a growth
// step; the entities keep their lists of film titles and actor names in arrays of strings
// (BI_TCArrayAsVector). An array owns its objects unless told otherwise (ownsElements(0)).
#pragma once

#include "platform/bids/strng.h"
#include "platform/bids/vectimp.h"

template <class T>
class BI_IArrayAsVector : public TShouldDelete {
  public:
    // Room for the indexes lower .. upper; a full array grows by delta, or never when it is 0.
    BI_IArrayAsVector(int upper, int lower = 0, unsigned delta = 0)
        : items_(upper >= lower ? static_cast<unsigned>(upper - lower + 1) : 0, delta), lower_(lower) {
        items_.ownsElements(0);  // the array applies its own policy below
    }
    ~BI_IArrayAsVector() { flush(DefDelete); }

    BI_IArrayAsVector(const BI_IArrayAsVector&) = delete;
    BI_IArrayAsVector& operator=(const BI_IArrayAsVector&) = delete;

    // Puts t after the last object. Returns 1; 0 when the array is full and may not grow,
    // in which case the caller keeps t.
    int add(T* t) { return items_.add(t); }

    // Removes the object at index loc (from the lower bound), closing the gap, and destroys
    // it when policy dt says so. Returns 0 when no object is at loc.
    int detach(int loc, DeleteType dt = NoDelete) {
        if (loc < lower_ || loc > upperBound()) {
            return 0;
        }
        T* t = items_[static_cast<unsigned>(loc - lower_)];
        items_.detach(static_cast<unsigned>(loc - lower_), NoDelete);
        if (delObj(dt)) {
            delete t;
        }
        return 1;
    }

    // Removes every object, destroying them when policy dt says so.
    void flush(DeleteType dt = DefDelete) {
        if (delObj(dt)) {
            for (unsigned i = 0; i < items_.count(); ++i) {
                delete items_[i];
            }
        }
        items_.flush(NoDelete);
    }

    // The object at index loc; the index must lie between lowerBound() and the last object.
    T* operator[](int loc) const {
        BX_PRECONDITION(loc >= lower_ && loc < lower_ + static_cast<int>(items_.count()));
        return items_[static_cast<unsigned>(loc - lower_)];
    }

    int lowerBound() const { return lower_; }
    // Index of the last object; lowerBound() - 1 when the array is empty.
    int upperBound() const { return lower_ + static_cast<int>(items_.count()) - 1; }
    unsigned arraySize() const { return items_.limit(); }
    unsigned getItemsInContainer() const { return items_.count(); }
    int isEmpty() const { return items_.isEmpty(); }
    int isFull() const { return items_.getDelta() == 0 && items_.count() >= items_.limit() ? 1 : 0; }

  private:
    BI_ICVectorImp<T> items_;
    int lower_;
};

// The array of strings of the entity lists.
using BI_TCArrayAsVector = BI_IArrayAsVector<String>;
