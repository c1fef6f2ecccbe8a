// Ownership policy shared by the containers: whether a container destroys the objects it
// holds when they are detached or flushed, or when the container itself goes away.
// Containers own their objects unless told otherwise (ownsElements(0)).
#pragma once

class TShouldDelete {
  public:
    // NoDelete: keep the object; Delete: destroy it; DefDelete: follow ownsElements().
    enum DeleteType { NoDelete, DefDelete, Delete };

    explicit TShouldDelete(DeleteType dt = Delete) : owns_(dt != NoDelete) {}

    int ownsElements() const { return owns_ ? 1 : 0; }
    void ownsElements(int del) { owns_ = del != 0; }

  protected:
    // Whether an object leaving the container under policy dt is to be destroyed.
    bool delObj(DeleteType dt) const { return dt == Delete || (dt == DefDelete && owns_); }

  private:
    bool owns_;
};
