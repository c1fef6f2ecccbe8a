// The base entity: its list-box block and the one-line text written into it.
#include "data/tselect.h"

#include <streambuf>

namespace {

// Output into a fixed byte area that never writes past its end.
class FixedBuffer : public std::streambuf {
  public:
    FixedBuffer(char* start, int size) { setp(start, start + size); }
    char* written() const { return pptr(); }
};

}  // namespace

TSelEntry::TSelEntry() : fake(new FakeStruct) {
    fake->text = new char[FakeStruct::kTailleTexte]();
}

TSelEntry::~TSelEntry() {
    delete[] fake->text;
    delete fake;
}

void TSelEntry::Afficher() const {
    if (fake == nullptr || fake->text == nullptr) {
        return;
    }
    // One byte is kept back so the text always ends with a zero, however long it is.
    FixedBuffer buffer(fake->text, FakeStruct::kTexteUtile - 1);
    std::ostream out(&buffer);
    Afficher(out);
    *buffer.written() = '\0';
    fake->entry = const_cast<TSelEntry*>(this);
}
