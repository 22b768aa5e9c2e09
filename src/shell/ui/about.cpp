/*
 * Builds the About text: the version, a line on the program, the licence, the Qt it runs on and
 * was built with, the standard library it was compiled against, and the aligner. Then come the
 * cited books from kReferences, one line each. ShowAbout shows that text through Interaction as a
 * plain message.
 */
#include "shell/ui/about.h"

#include <QStringList>
#include <QtGlobal>
#include <version>

#include "shell/ui/interaction.h"

namespace maravel {

namespace {

// The books the teaching pages send the reader to, one line each, by first
// author.
constexpr const char* kReferences[] = {
    "Charlesworth, B. and Charlesworth, D. Elements of Evolutionary Genetics. Roberts and "
    "Company Publishers, 2010.",
    "Crow, J. F. and Kimura, M. An Introduction to Population Genetics Theory. Harper & Row, "
    "1970.",
    "Ewens, W. J. Mathematical Population Genetics I: Theoretical Introduction, 2nd edition. "
    "Springer, 2004.",
    "Falconer, D. S. and Mackay, T. F. C. Introduction to Quantitative Genetics, 4th edition. "
    "Longman, 1996.",
    "Gillespie, J. H. Population Genetics: A Concise Guide, 2nd edition. Johns Hopkins University "
    "Press, 2004.",
    "Hartl, D. L. and Clark, A. G. Principles of Population Genetics, 4th edition. Sinauer "
    "Associates, 2007.",
    "Hedrick, P. W. Genetics of Populations, 4th edition. Jones and Bartlett Publishers, 2011.",
    "Hein, J., Schierup, M. H. and Wiuf, C. Gene Genealogies, Variation and Evolution: A Primer "
    "in Coalescent Theory. Oxford University Press, 2005.",
    "Kimura, M. The Neutral Theory of Molecular Evolution. Cambridge University Press, 1983.",
    "Nei, M. Molecular Evolutionary Genetics. Columbia University Press, 1987.",
};

// Chooses at compile time from whichever library macro is defined, checking libc++ first; any
// other library gets the general wording without a version.
QString StandardLibrary() {
#if defined(_LIBCPP_VERSION)
  return QStringLiteral("LLVM C++ standard library (libc++) %1").arg(_LIBCPP_VERSION);
#elif defined(_GLIBCXX_RELEASE)
  return QStringLiteral("GNU C++ standard library (libstdc++) of GCC %1").arg(_GLIBCXX_RELEASE);
#else
  return QStringLiteral("the C++ standard library of its compiler");
#endif
}

}  // namespace

// MARAVEL_VERSION must expand to a string literal, because it is joined to the prefix by literal
// concatenation, so the text is fixed when the program is built.
QString VersionText() { return QStringLiteral("Maravel " MARAVEL_VERSION); }

QString AboutText() {
  QStringList lines = {
      VersionText(),
      QStringLiteral("A workbench for teaching population genetics."),
      QString(),
      QStringLiteral("Licence: GPL-3.0-or-later (the GNU General Public License, version 3 or "
                     "any later version). There is no warranty."),
      QString(),
      QStringLiteral("Built on:"),
      QStringLiteral("Qt %1 (built with Qt %2): Core, Gui, Widgets and Svg")
          .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)),
      StandardLibrary(),
      QStringLiteral("ClustalW, where installed, aligns the molecular window's sequences."),
      QString(),
      QStringLiteral("The teaching pages cite:"),
  };
  // Each reference follows the heading as its own line, in the table's order, read as UTF-8.
  for (const char* reference : kReferences) lines << QString::fromUtf8(reference);
  // The empty QString entries become blank lines between the sections once the lines are joined
  // with newlines.
  return lines.join(QLatin1Char('\n'));
}

void ShowAbout(Interaction& interaction) {
  interaction.ShowMessage(AboutText(), MessageKind::Plain, QStringLiteral("About Maravel"));
}

}  // namespace maravel
