// Writes the catalog's create script (create_db.sql) to the file named by its argument.
#include <fstream>
#include <iostream>

#include "server/schema/upgrade.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vex_write_create_script FILE\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << vex::schema::CreateScript();
  file.close();
  if (!file) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
