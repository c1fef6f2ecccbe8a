// LIGNE: a cursor over one line of an exchange file, from which the import reads its fields.
// A field is found by its double quotes: the commas between fields, and anything else outside
// quotes, are skipped. Reading never writes past the target it is given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class LIGNE {
  public:
    // The line is not copied: it must outlive the cursor.
    explicit LIGNE(std::string_view line) : texte(line) {}

    // Reads the next field into `target`, cut to the array's size less one byte (see Cut)
    // and followed by zero bytes up to the array's end; an empty text when no field is left.
    // Returns the cursor, so that reads chain: ligne >> UnFilm.Titre >> annee.
    template <std::size_t N>
    LIGNE& operator>>(char (&target)[N]) {
        return Read(target, N);
    }

    // Reads the next field whole (an empty text when no field is left).
    LIGNE& operator>>(std::string& target);

    // As operator>>, into `size` bytes at `target` (size > 0).
    LIGNE& Read(char* target, std::size_t size);

    // True once a read found no further field.
    bool UsedUp() const { return position == kUsedUp; }

    // How many fields were cut to their target's size so far.
    int Cut() const { return cut; }

  private:
    static constexpr std::size_t kUsedUp = std::string_view::npos;

    // The next field's text; marks the line used up (and returns an empty view) when no
    // double quote follows the current position.
    std::string_view NextField();

    std::string_view texte;
    std::size_t position = 0;
    int cut = 0;
};
