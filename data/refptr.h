// Reference-counted objects and the counting pointer that shares them: the global
// selection lists are held by several windows and dialogs at once and go away with the
// last holder. Access through an empty pointer is a fatal error.
#pragma once

#include <cstdint>

#include "platform/win/kernel/fatal.h"

// Base of every object shared through RefCntPtr; the count starts at 0.
class RefCntItem {
  public:
    RefCntItem() = default;
    virtual ~RefCntItem() = default;
    RefCntItem(const RefCntItem&) = delete;
    RefCntItem& operator=(const RefCntItem&) = delete;

    std::uint16_t refcnt = 0;
};

// Holds one reference to a RefCntItem (or none). Copies share the object; the last
// holder to let go destroys it through its virtual destructor.
template <class T>
class RefCntPtr {
  public:
    RefCntPtr() = default;
    // Takes a reference to item (which may be none).
    explicit RefCntPtr(T* item) { p_assign(item); }
    RefCntPtr(const RefCntPtr& other) { p_assign(other.p_ptr); }
    ~RefCntPtr() { p_assign(nullptr); }

    RefCntPtr& operator=(const RefCntPtr& other) {
        p_assign(other.p_ptr);
        return *this;
    }
    RefCntPtr& operator=(T* item) {
        p_assign(item);
        return *this;
    }

    void p_inc() {
        if (p_ptr != nullptr) {
            ++p_ptr->refcnt;
        }
    }

    // Drops one reference to item; destroys it when that was the last one.
    static void p_decAndDelete(T* item) {
        if (item != nullptr && item->refcnt-- == 1) {
            delete item;
        }
    }

    // Refers to item instead of the current object; safe when both are the same.
    void p_assign(T* item) {
        T* old = p_ptr;
        p_ptr = item;
        p_inc();
        p_decAndDelete(old);
    }

    // The object; holding none is fatal ("p_ptr != 0").
    T* operator->() const {
        BX_ASSERT(p_ptr != 0);
        return p_ptr;
    }
    T& operator*() const {
        BX_ASSERT(p_ptr != 0);
        return *p_ptr;
    }

    // The object or none, without the check, for callers that test first.
    T* get() const { return p_ptr; }
    explicit operator bool() const { return p_ptr != nullptr; }

    T* p_ptr = nullptr;
};
