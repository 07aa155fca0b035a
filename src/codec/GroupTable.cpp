// SPDX-License-Identifier: GPL-2.0-or-later
#include "codec/GroupTable.h"

#include <string_view>

namespace gibbetry {

namespace {

// The groups, most useful first. The first 124 are the letter pairs that save the most bytes
// when the default word list is packed greedily (pairs counted on that list, then the rarely
// used ones swapped for pairs that the greedy parse kept missing); they pack it to 59 % of its
// plain size. Then come eight groups of a letter and a space for player names, ": ", and "-"
// followed by every letter, so that a hyphen before a letter can never be packed on its own
// into byte 13, which would end the line in the file. The table's last character, which only
// byte 255 stands for, is a letter for the same reason.
//
// The pieces are cut at 64, 63, 64, 64 and 64 characters, so some groups straddle two pieces.
constexpr std::string_view kPiece1 = "INESNGREEREDTITEONENATSTNTCOLEDERARIARALSEORANISIOVEITLINSICDIEA";
constexpr std::string_view kPiece2 = "NESICENDROTACTPRECMETRLYLAPEACASTSELHEUNOUSSCANCLLIEUSRSLOURMIC";
constexpr std::string_view kPiece3 = "HGEETPOMPNIMARTSUILOLTHNAADBLSHEMPATOCIHAPLFIIVVIULIMABHIEXHOIDC";
constexpr std::string_view kPiece4 = "KOTUTSPKEAPAGCRSOCURROPSCMOFENOCLFOGRBESAWABAQUGHBIVAFAWIE N A Y";
constexpr std::string_view kPiece5 = " S  M S J: -A-B-C-D-E-F-G-H-I-J-K-L-M-N-O-P-Q-R-S-T-U-V-W-X-Y-ZE";

static_assert(kPiece1.size() == 64 && kPiece2.size() == 63 && kPiece3.size() == 64 && kPiece4.size() == 64 &&
              kPiece5.size() == 64);

struct JoinedTable {
  char text[kGroupTableLength] = {};
  constexpr JoinedTable() {
    int at = 0;
    for (const std::string_view piece : {kPiece1, kPiece2, kPiece3, kPiece4, kPiece5})
      for (const char c : piece) text[at++] = c;
  }
};

constexpr JoinedTable kTable;

}  // namespace

std::string_view GroupTable() { return {kTable.text, kGroupTableLength}; }

}  // namespace gibbetry
