// The payment modality form of a payable title as the title editor's "Adiciona" opens it, for the
// GUI cases of the screens reached from it (no host menu opens the payables): the host's session
// (tests/gui: the same settings file), the module bound to it in process, the payables list and
// its editor created without showing them on the demo title, and the form shown on a new row.
// The program ends when the form closes.
//   gui_modalidade --settings FILE [--titulo KEY]
#include "GuiTestHost.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "module/U_NOVRA.h"

int main(int argc, char **argv)
{
    const QCommandLineOption titulo(QStringLiteral("titulo"), QStringLiteral("Payable title."), QStringLiteral("key"), QStringLiteral("9001"));
    return rodaModuloEmProcesso(argc, argv, "gui_modalidade", {titulo}, [&titulo](QApplication &, const QCommandLineParser &parser) {
        // As another screen opens a title: the list not shown, its query on the key, in edit.
        F_Titulo_Pagar = CreateForm<TF_Titulo_Pagar>();
        F_Titulo_Pagar->Q_Empresa->Open();
        TQuery *q = F_Titulo_Pagar->Q_TituloPagar;
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(parser.value(titulo).toDouble());
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
        q->ParamByName(QStringLiteral("ABERTO"))->SetAsString(QStringLiteral("S"));
        q->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(QStringLiteral("N"));
        q->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(QStringLiteral("N"));
        q->Open();
        if (q->IsEmpty())
            throw Exception(QStringLiteral("title %1 not found").arg(parser.value(titulo)));
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        q->Edit();
        F_Titulo_Pagar_Detalhe->AbreModalidade();
        TQuery *linhas = F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
        F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(linhas);
        delete F_Titulo_Pagar;
        F_Titulo_Pagar = nullptr;
        return 0;
    });
}
