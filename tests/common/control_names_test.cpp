// Every control that model or presenter code names ("txt_ne" in a refusal,
// "cmd_ok" in a handler table) exists in a form: a presenter's names in its
// own form, a model's in some form of its subsystem. A misspelt name would
// otherwise be a box that is never emptied or a button that does nothing.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace maravel {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(MARAVEL_TEST_DATA) / ".." / ".." / "src";

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Every name that follows `opening` (up to the next character a name cannot hold) and for
// which `keep` holds.
template <class Keep>
std::set<std::string> NamesAfter(const std::string& text, std::string_view opening, Keep keep) {
  std::set<std::string> found;
  for (auto at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
    auto end = at + opening.size();
    while (end < text.size() && NameChar(text[end])) ++end;
    std::string name = text.substr(at + opening.size(), end - at - opening.size());
    if (!name.empty() && keep(name, end < text.size() ? text[end] : '\0')) found.insert(name);
  }
  return found;
}

// A control's name in quotes: a known prefix, then the closing quote.
bool IsControlName(const std::string& name, char after) {
  static const char* const kPrefixes[] = {"txt_", "cmd_", "lbl_", "pct_", "mnu_",
                                          "fra_", "opt_", "chk_", "cmb_", "lst_",
                                          "pgb_", "hsb_", "vsb_", "tbl_", "grd_"};
  if (after != '"') return false;
  for (const char* prefix : kPrefixes) {
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The object names of a form's widgets and actions, by the form's name, and
// of every form of a subsystem together with the controls its window code
// makes itself (the parts of a compound control).
struct Forms {
  std::map<std::string, std::set<std::string>> by_form;
  std::map<std::string, std::set<std::string>> by_subsystem;
};

bool IsQuotedName(const std::string&, char after) { return after == '"'; }

Forms ReadForms() {
  Forms forms;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (entry.path().extension() != ".ui") continue;
    const std::string text = Read(entry.path());
    const std::set<std::string> names = NamesAfter(text, "name=\"", IsQuotedName);
    // The top widget is the form.
    const auto top = text.find("<widget ");
    const auto form = top == std::string::npos ? top : text.find("name=\"", top);
    if (form != std::string::npos) {
      auto end = form + 6;
      while (end < text.size() && NameChar(text[end])) ++end;
      forms.by_form[text.substr(form + 6, end - form - 6)] = names;
    }
    const std::string subsystem = entry.path().parent_path().parent_path().filename().string();
    forms.by_subsystem[subsystem].insert(names.begin(), names.end());
  }
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".cpp" || file.parent_path().filename() != "ui") continue;
    const std::string subsystem = file.parent_path().parent_path().filename().string();
    if (!forms.by_subsystem.count(subsystem)) continue;
    const std::string text = Read(file);
    for (const char* opening :
         {"setObjectName(QStringLiteral(\"", "PlotWidget(QStringLiteral(\""}) {
      const std::set<std::string> made = NamesAfter(text, opening, IsQuotedName);
      forms.by_subsystem[subsystem].insert(made.begin(), made.end());
    }
  }
  return forms;
}

TEST(ControlNamesTest, EveryNameModelsAndPresentersUseIsInTheirForm) {
  const Forms forms = ReadForms();
  ASSERT_GT(forms.by_form.size(), 30u);
  // Made by the window toolkit at run time, in every window that runs jobs.
  const std::set<std::string> made_at_run_time = {"cmd_stop"};
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".cpp" && file.extension() != ".h") continue;
    const std::string folder = file.parent_path().filename().string();
    // Model and presenter code only: what a window's Qt code names is found by Qt.
    if (folder == "ui" || !forms.by_subsystem.count(folder)) continue;
    const std::string text = Read(file);
    // A presenter's form is named in its header.
    fs::path header = file;
    header.replace_extension(".h");
    const std::string declared = fs::exists(header) ? Read(header) : text;
    const std::set<std::string> own = NamesAfter(declared, "kFormName = \"", IsQuotedName);
    const bool presenter = !own.empty();
    const std::string form = presenter ? *own.begin() : std::string();
    // Windows that share a Designer form go by names of their own, each with
    // its snapshot; their names are checked as a model's are.
    const bool own_form = presenter && forms.by_form.count(form);
    ASSERT_TRUE(!presenter || own_form ||
                fs::exists(fs::path(MARAVEL_TEST_DATA) / "forms" / (form + ".txt")))
        << file.filename() << ": " << form;
    const std::set<std::string>& known =
        own_form ? forms.by_form.at(form) : forms.by_subsystem.at(folder);
    for (const std::string& name : NamesAfter(text, "\"", IsControlName)) {
      if (made_at_run_time.count(name)) continue;
      ++checked;
      EXPECT_TRUE(known.count(name)) << file.filename() << " names " << name << ", which "
                                     << (own_form ? form : folder + "'s forms") << " lack";
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace maravel
