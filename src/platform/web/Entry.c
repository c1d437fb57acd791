// The program's entry, called as C allows: the page starts the program once it is ready for it.
int main(int argc, char** argv);

int MolvendraEntry(void)
{
    return main(0, 0);
}
