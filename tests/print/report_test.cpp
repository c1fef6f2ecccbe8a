// The printed film list read back from its PDF: the title, each film's six lines with the
// cases that print short lines (no genre, director or year; no duration; one actor), the
// order of a list sorted by director, and an empty list.
#include <gtest/gtest.h>

#include <cstdio>

#include "data/bobxdat.h"
#include "data/tfilm.h"
#include "exchange/exchange.h"
#include "platform/printdrv/printdrv.h"
#include "platform/win/user/qtbridge.h"
#include "print/tprnlist.h"
#include "print_support.h"
#include "report_expected.h"
#include "tests/support/temp_collection.h"

namespace {

using testing_print::PdfPages;
using testing_print::PrintedLines;
using testing_print::SetDevice;
using testing_print::TempFolder;

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::user::EnsureApplication();
        platform::RegisterPrinterDrivers();
        TFilm::pSortFilm = &TFilm::compare_titre;
        std::snprintf(date_du_jour, sizeof date_du_jour, "30 12 2026");
        ASSERT_EQ(exchange::ImportCollection(TempCollection::Fixture("print/rapport.txt").c_str()).status,
                  exchange::ExchangeStatus::Ok);
        SetDevice(("PDF,PDF," + Pdf()).c_str());
    }
    void TearDown() override {
        SetDevice(nullptr);
        TFilm::pSortFilm = &TFilm::compare_titre;
    }
    std::string Pdf() const { return folder.File("liste.pdf"); }

    // The films in key order, as the film list loads them.
    void Load() {
        for (int status = RcdFilm.GetFirst(); status == 0; status = RcdFilm.GetNext()) {
            films.add(new TGalSelEntry(UnFilm));
        }
    }
    std::vector<std::string> Print() {
        {
            TPrintList<TGalSelEntry> printer(0, "Bobinex 1.10");
            EXPECT_EQ(printer.error, 0) << printer.Raison();
            ImprimerListeK7(printer, films, "30 12 2026");
            EXPECT_EQ(printer.Close(), 0) << printer.Raison();
        }
        return PrintedLines(Pdf());
    }

    TempCollection collection;
    TempFolder folder;
    TSelList<TGalSelEntry> films;
};

TEST_F(ReportTest, EachFilmPrintsItsSixLinesUnderTheTitle) {
    Load();
    EXPECT_EQ(Print(), testing_print::kRapport);
}

// Empty lines print nothing but keep their place: the block of a film without genre,
// director, year and actors still takes six lines, so the next title stays seven lines on.
TEST_F(ReportTest, EmptyLinesKeepTheirPlaceInTheBlock) {
    Load();
    Print();
    const auto pages = PdfPages(Pdf());
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    auto row = [&](const std::string& text) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i].find(text) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int sansRien = row("SANS RIEN"), zazie = row("ZAZIE");
    ASSERT_GE(sansRien, 0);
    EXPECT_TRUE(page[sansRien + 1].empty()) << "no genre, director or year";
    EXPECT_NE(page[sansRien + 2].find("Durée 0 h 00"), std::string::npos);
    EXPECT_TRUE(page[sansRien + 3].empty()) << "no actor";
    EXPECT_EQ(zazie - sansRien, 6);
    EXPECT_EQ(row("DUREE VIDE") - row("K7 Vidéos"), 2) << "the title, an empty line, then the films";
}

TEST_F(ReportTest, AListSortedByDirectorPrintsInThatOrder) {
    Load();
    TFilm::pSortFilm = &TFilm::compare_realis;
    films.data.sort();
    std::vector<std::string> titles;
    for (const auto& line : Print()) {
        if (line.rfind("Réf. K7", 0) == 0) {
            titles.push_back(line.substr(line.find(" - ") + 3));
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"SANS RIEN", "DUREE VIDE", "ZAZIE DANS LE METRO",
                                                "LA GRANDE ILLUSION"}))
        << "no director first, then Carné, Malle, Renoir";
}

TEST_F(ReportTest, AnEmptyListPrintsTheTitleAndTheEmptyLineOnly) {
    EXPECT_EQ(Print(), std::vector<std::string>{"K7 Vidéos - Date 30 12 2026"});
    EXPECT_EQ(PdfPages(Pdf()).size(), 1u);
}

// A film with every field at its longest and accented letters everywhere: its lines come
// out whole and as typed; the actors' line, wider than the paper, goes on under itself
// instead of running off the page.
TEST_F(ReportTest, ALineWiderThanThePaperGoesOnUnderItselfAndNothingIsLost) {
    ASSERT_EQ(exchange::ImportCollection(TempCollection::Fixture("print/longs.txt").c_str()).status,
              exchange::ExchangeStatus::Ok);
    for (int status = RcdFilm.GetFirst(); status == 0; status = RcdFilm.GetNext()) {
        if (std::string(UnFilm.Titre).rfind("L'ÉTÉ", 0) == 0) {
            films.add(new TGalSelEntry(UnFilm));
        }
    }
    ASSERT_EQ(films.count(), 1);
    const auto lines = Print();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[1], "Réf. K7 K999 - L'ÉTÉ MEURTRIER À LA CAMPAGNE ÉVÉNE");
    EXPECT_EQ(lines[2], "Comédie dramatique de Jeanê Bécker-Trénet (1983)");
    EXPECT_EQ(lines[3], "Durée 2 h 13 - Coul. Vo.");
    std::string actors;
    std::size_t i = 4;
    for (; i < lines.size() && lines[i].rfind("Lect/Enreg.", 0) != 0; ++i) {
        EXPECT_LE(lines[i].size(), 91u) << "inside the printable width: " << lines[i];
        actors += (actors.empty() ? "" : " ") + lines[i];
    }
    EXPECT_GT(i, 5u) << "the actors take more than one line";
    EXPECT_EQ(actors,
              "Avec Jé Bélmondo-Lefèvre, S Signoret-Kaminskà, Yvesàé Montand-Livi, Cat Deneuve-Dorléac, "
              "M Piccoli-Rosenbërg, J Trintignant-Marqu, Philip Noiret-Lâbbé");
    ASSERT_LT(i + 1, lines.size());
    EXPECT_EQ(lines[i], "Lect/Enreg. le 30 12 2026");
    EXPECT_EQ(lines[i + 1], std::string(52, '-'));
}

TEST_F(ReportTest, TheTitleStartsAboutAThirdOfTheWayAcross) {
    Load();
    TPrintList<TGalSelEntry> printer(0, "Bobinex 1.10");
    ASSERT_EQ(printer.error, 0);
    ImprimerListeK7(printer, films, "30 12 2026");
    EXPECT_EQ(printer.x, 50) << "where the last block's lines are";
    EXPECT_EQ(printer.y, (2 + 4 * 6) * printer.LineSpacing());
    printer.Close();
    const auto page = PdfPages(Pdf()).at(0);
    const std::size_t indent = page.at(0).find('K');
    EXPECT_NEAR(static_cast<double>(indent), (printer.charsPerLine / 3), 3.0) << page.at(0);
    EXPECT_EQ(page.at(2).find("R"), 0u) << "the films start at the left edge";
}

}  // namespace
