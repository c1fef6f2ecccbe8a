// The indirect counted vector: an ordered sequence of object pointers, appended at the end,
// with a starting room and a growth step. It holds pointers, never copies; whether it
// destroys them follows the delete policy of TShouldDelete.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/bids/shddel.h"
#include "platform/win/kernel/fatal.h"

template <class T>
class BI_ICVectorImp : public TShouldDelete {
  public:
    static constexpr unsigned npos = static_cast<unsigned>(-1);

    // Room for `size` pointers; a full vector grows by at least `delta` (more for large
    // vectors, so that appending stays cheap); delta 0 means it never grows.
    explicit BI_ICVectorImp(unsigned size, unsigned delta = 0) : limit_(size), delta_(delta) {
        items_.reserve(size);
    }
    ~BI_ICVectorImp() { flush(DefDelete); }

    BI_ICVectorImp(const BI_ICVectorImp&) = delete;
    BI_ICVectorImp& operator=(const BI_ICVectorImp&) = delete;

    // Appends t. Returns 1; 0 when the vector is full and may not grow (t is then not held).
    int add(T* t) {
        if (!makeRoom()) {
            return 0;
        }
        items_.push_back(t);
        return 1;
    }

    // Inserts t before position loc (loc == count() appends). Returns 0 as add() does.
    int addAt(T* t, unsigned loc) {
        BX_PRECONDITION(loc <= count());
        if (!makeRoom()) {
            return 0;
        }
        items_.insert(items_.begin() + loc, t);
        return 1;
    }

    // Removes the pointer t (found by identity), closing the gap, and destroys the object
    // when policy dt says so. Returns 1 when t was held, 0 otherwise (nothing destroyed).
    int detach(const T* t, DeleteType dt = NoDelete) {
        unsigned loc = find(t);
        return loc == npos ? 0 : detach(loc, dt);
    }

    // Removes the pointer at loc, as above. Returns 0 when loc is past the end.
    int detach(unsigned loc, DeleteType dt) {
        if (loc >= count()) {
            return 0;
        }
        T* t = items_[loc];
        items_.erase(items_.begin() + loc);
        if (delObj(dt)) {
            delete t;
        }
        return 1;
    }

    // Position of the pointer t (identity), npos when it is not held.
    unsigned find(const T* t) const {
        auto it = std::find(items_.begin(), items_.end(), t);
        return it == items_.end() ? npos : static_cast<unsigned>(it - items_.begin());
    }

    // Removes every pointer, destroying the objects when policy dt says so.
    void flush(DeleteType dt = DefDelete) {
        std::vector<T*> gone;
        gone.swap(items_);
        items_.reserve(limit_);
        if (delObj(dt)) {
            for (T* t : gone) {
                delete t;
            }
        }
    }

    unsigned count() const { return static_cast<unsigned>(items_.size()); }
    unsigned limit() const { return limit_; }
    unsigned getDelta() const { return delta_; }
    int isEmpty() const { return items_.empty() ? 1 : 0; }

    T*& operator[](unsigned loc) {
        BX_PRECONDITION(loc < count());
        return items_[loc];
    }
    T* operator[](unsigned loc) const {
        BX_PRECONDITION(loc < count());
        return items_[loc];
    }

  protected:
    // The held pointers in order, for derived containers that reorder them.
    T** begin() { return items_.data(); }
    T** end() { return items_.data() + items_.size(); }

  private:
    bool makeRoom() {
        if (items_.size() < limit_) {
            return true;
        }
        if (delta_ == 0) {
            return false;
        }
        limit_ += std::max(delta_, limit_ / 2);
        items_.reserve(limit_);
        return true;
    }

    std::vector<T*> items_;
    unsigned limit_;
    unsigned delta_;
};
