#include "dosfile.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

static bool exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The entry of folder dir whose name equals part without regard to case, or "".
static std::string match_in_folder(const std::string &dir, const std::string &part) {
  DIR *d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (struct dirent *e = readdir(d)) {
    if (strcasecmp(e->d_name, part.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

std::string dos_find_file(const std::string &name) {
  if (name.empty() || exists(name)) return name;
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '/' || c == '\\') {  // DOS wrote folders with backslashes
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  parts.push_back(part);

  std::string path;  // resolved so far, "" for the current folder, "/" for the root
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string &p = parts[i];
    if (p.empty()) {
      if (i == 0) path = "/";
      continue;
    }
    std::string candidate = path.empty() ? p : (path == "/" ? "/" + p : path + "/" + p);
    if (!exists(candidate)) {
      if (p == "." || p == "..") return name;
      std::string m = match_in_folder(path, p);
      if (m.empty()) return name;
      candidate = path.empty() ? m : (path == "/" ? "/" + m : path + "/" + m);
    }
    path = candidate;
  }
  return path;
}

FILE *dos_fopen(const char *name, const char *mode) {
  if (mode[0] != 'r') return fopen(name, mode);
  FILE *f = fopen(name, mode);
  if (f) return f;
  // When no other name matches, errno tells why the name itself could not be opened.
  int why = errno;
  std::string found = dos_find_file(name);
  if (found != name) return fopen(found.c_str(), mode);
  errno = why;
  return nullptr;
}

FILE *dos_open_read(const char *name, const char *mode, struct stat *st) {
  FILE *f = dos_fopen(name, mode);
  if (!f) return nullptr;
  struct stat own;
  if (!st) st = &own;
  int why = fstat(fileno(f), st) != 0 ? errno : S_ISDIR(st->st_mode) ? EISDIR : 0;
  if (why != 0) {
    fclose(f);
    errno = why;
    return nullptr;
  }
  return f;
}
