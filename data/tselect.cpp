// The base entity: its list-box block and the one-line text written into it.
#include "data/tselect.h"

#include <ostream>
#include <streambuf>

namespace {

// Output into a fixed byte area that never writes past its end.
class FixedBuffer : public std::streambuf {
  public:
    FixedBuffer() = default;
    FixedBuffer(char* start, int size) { setp(start, start + size); }
    void Reset(char* start, int size) { setp(start, start + size); }
    char* written() const { return pptr(); }
};

// One stream over the line buffers, made once and set back to its first state for every
// line: making a stream costs more than writing a list line, and a list writes thousands.
class LineStream {
  public:
    LineStream() : out_(&buffer_), flags_(out_.flags()), precision_(out_.precision()), fill_(out_.fill()) {}

    std::ostream& Over(char* start, int size) {
        buffer_.Reset(start, size);
        out_.clear();
        out_.flags(flags_);
        out_.precision(precision_);
        out_.width(0);
        out_.fill(fill_);
        return out_;
    }
    char* written() const { return buffer_.written(); }

  private:
    FixedBuffer buffer_;
    std::ostream out_;
    std::ios_base::fmtflags flags_;
    std::streamsize precision_;
    char fill_;
};

bool lineStreamBusy = false;  // a line written while another is (never so far): a stream of its own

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
    if (lineStreamBusy) {
        FixedBuffer buffer(fake->text, FakeStruct::kTexteUtile - 1);
        std::ostream out(&buffer);
        Afficher(out);
        *buffer.written() = '\0';
    } else {
        static LineStream line;
        lineStreamBusy = true;
        Afficher(line.Over(fake->text, FakeStruct::kTexteUtile - 1));
        lineStreamBusy = false;
        *line.written() = '\0';
    }
    fake->entry = const_cast<TSelEntry*>(this);
}
