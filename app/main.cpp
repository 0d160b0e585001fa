#include "platform/application/TApplication.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    using namespace seven;
    return TApplication::Execute(argc, argv, [] {
        Application->Initialize();
        Application->CreateForm<TForm1>();
        Application->Run();
    });
}
