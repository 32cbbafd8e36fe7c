// The program that each core library is linked into alone (see CMakeLists.txt): it only has
// to link.
int main() { return 0; }
