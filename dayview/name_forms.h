#pragma once
// A forgiving reading of a typed name for the name-day lookups of both front ends.
// The names file writes every name in the genitive ("Kogo imieniny?": Anny, Pawła,
// Jerzego); people type the nominative, in any letter case, often without Polish letters.
//
// Folding: every letter becomes lower case and loses its diacritic (Ł -> l, ó -> o,
// Ż -> z, and so for every accented letter of Windows-1250); other characters stay.
// Commas stay commas, so the whole-name rule of the search holds on folded text.
//
// Declension, on the name in lower case with its Polish letters (so that "ła" and "la"
// differ), each rule giving one more candidate genitive, which is then folded:
//   the name itself                     (typed in the genitive already: "Łukasza")
//   -ia -> -ii                          Maria -> Marii, Zofia -> Zofii
//   vowel + -ja -> -i                   Maja -> Mai, Kaja -> Kai
//   consonant + -ja -> -ji              Łucja -> Łucji, Felicja -> Felicji
//   -ea -> -ei                          Salomea -> Salomei
//   -ka, -ga, -la -> -ki, -gi, -li      Monika -> Moniki, Olga -> Olgi, Aniela -> Anieli
//   any other -a -> -y                  Anna -> Anny, Bogumiła -> Bogumiły, Kuba -> Kuby
//   -y -> -ego, -i -> -iego             Jerzy -> Jerzego, Antoni -> Antoniego
//   -o -> -a and -o -> -ona             Janko -> Janka, Bruno -> Brunona
//   a consonant: + a                    Piotr -> Piotra, Łukasz -> Łukasza
//   and besides, with the fleeting e:   Marek -> Marka, Paweł -> Pawła,
//     -ek -> -ka, -eł -> -ła,           Aleksander -> Aleksandra,
//     -er -> -ra, -niec -> -ńca,        Wawrzyniec -> Wawrzyńca
//     other -ec -> -ca
// A name typed in the genitive is found as well, so a name that is also another name's
// genitive finds both ("Jana" finds Jan's days and Jana's).
// Typed without Polish letters, an ending -la or -el may stand for -ła or -eł; the rules
// then run on both readings (Bogumila -> Bogumili and Bogumiły, Pawel -> Pawła).
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

// UTF-8 in, folded UTF-8 out.
std::string foldName(std::string_view utf8);

// The folded genitives a typed name may stand for, the name itself first, without
// repeats; none for an empty name.
std::vector<std::string> genitiveCandidates(std::string_view utf8);

}  // namespace zdarki
