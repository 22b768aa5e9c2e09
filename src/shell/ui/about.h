#pragma once

#include <QString>

namespace maravel {

class Interaction;

// "Maravel 1.0.0": what `maravel --version` prints and About begins with.
QString VersionText();

// What "Help > About Maravel" tells: the program, its licence, the libraries
// it runs on (Qt as it runs and as it was built), and the textbooks the
// teaching pages cite.
QString AboutText();
void ShowAbout(Interaction& interaction);

}  // namespace maravel
