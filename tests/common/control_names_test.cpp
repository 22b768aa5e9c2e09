// Every control that model or presenter code names ("txt_ne" in a refusal,
// "cmd_ok" in a handler table) exists in a form: a presenter's names in its
// own form, a model's in some form of its subsystem. A misspelt name would
// otherwise be a box that is never emptied or a button that does nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

std::set<std::string> Matches(const std::string& text, const std::regex& pattern, int group) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    found.insert((*it)[group].str());
  }
  return found;
}

// The object names of a form's widgets and actions, by the form's name.
struct Forms {
  std::map<std::string, std::set<std::string>> by_form;
  std::map<std::string, std::set<std::string>> by_subsystem;
};

Forms ReadForms() {
  static const std::regex name("name=\"([A-Za-z][A-Za-z0-9_]*)\"");
  static const std::regex top("<widget class=\"[^\"]+\" name=\"(frm_[A-Za-z0-9_]*)\"");
  Forms forms;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (entry.path().extension() != ".ui") continue;
    const std::string text = Read(entry.path());
    const std::set<std::string> names = Matches(text, name, 1);
    std::smatch form;
    if (std::regex_search(text, form, top)) forms.by_form[form[1].str()] = names;
    const std::string subsystem = entry.path().parent_path().parent_path().filename().string();
    forms.by_subsystem[subsystem].insert(names.begin(), names.end());
  }
  return forms;
}

TEST(ControlNamesTest, EveryNameModelsAndPresentersUseIsInTheirForm) {
  const Forms forms = ReadForms();
  ASSERT_GT(forms.by_form.size(), 30u);
  static const std::regex control(
      "\"((txt|cmd|lbl|pct|mnu|fra|opt|chk|cmb|lst|pgb|hsb|vsb|tbl|grd)_[A-Za-z0-9_]*)\"");
  static const std::regex form_name("kFormName = \"(frm_[A-Za-z0-9_]*)\"");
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
    std::smatch own;
    const bool presenter = std::regex_search(declared, own, form_name);
    const std::set<std::string>& known =
        presenter ? forms.by_form.at(own[1].str()) : forms.by_subsystem.at(folder);
    for (const std::string& name : Matches(text, control, 1)) {
      if (made_at_run_time.count(name)) continue;
      ++checked;
      EXPECT_TRUE(known.count(name)) << file.filename() << " names " << name << ", which "
                                     << (presenter ? own[1].str() : folder + "'s forms") << " lack";
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace maravel
