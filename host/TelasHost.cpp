#include "TelasHost.h"

#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/ExportacaoModulo.h"
#include "orders/U_DigitacaoPedido.h"
#include "print/PrintDialogs.h"
#include "sys/Settings.h"
#include "vcl/Controls.h"

#include <QApplication>
#include <memory>

namespace {

// A screen the host shows modally from its menu, in its global while it is open.
template <class F>
int modal(F *&global)
{
    std::unique_ptr<F> tela(CreateForm<F>());
    global = tela.get();
    struct Solta {
        F *&g;
        ~Solta() { g = nullptr; }
    } solta{global};
    tela->ShowModal();
    return 0;
}

// A workspace the host shows as a window of its own, the program going on until it closes.
template <class F>
int janela(QApplication &app, F *&global, const std::function<void(F *)> &prepara = {})
{
    global = CreateForm<F>();
    if (prepara)
        prepara(global);
    global->Show();
    QApplication::setQuitOnLastWindowClosed(true);
    const int rc = app.exec();
    delete global;
    global = nullptr;
    return rc;
}

// The host ERP starts the three print operations of the current note and the supplier XML intake
// for the workspace's company from controls of its own; here they sit on the workspace's toolbar:
// "Imprime Nota", "Recibo", "Nota de Entrada" and "Importa XML".
void ligaControlesDoHost(TF_Nota_Entrada_Novo *ws)
{
    struct Botao {
        const char *nome, *caption;
        void (TF_Nota_Entrada_Novo::*operacao)(QObject *);
    };
    for (const Botao &b : {Botao{"HostImprimeNota", "Imprime Nota", &TF_Nota_Entrada_Novo::b_imprime_notaClick},
                           Botao{"HostRecibo", "Recibo", &TF_Nota_Entrada_Novo::b_reciboClick},
                           Botao{"HostNotaEntradaUnica", "Nota de Entrada", &TF_Nota_Entrada_Novo::BtnImprime1Click}}) {
        TSpeedButton *botao = ws->ToolBar1->AddButton(QString::fromLatin1(b.nome), QString::fromUtf8(b.caption));
        const auto operacao = b.operacao;
        botao->OnClick = [ws, operacao](QObject *sender) { (ws->*operacao)(sender); };
    }
    TSpeedButton *xml = ws->ToolBar1->AddButton(QStringLiteral("HostImportaXML"), QStringLiteral("Importa XML"));
    xml->OnClick = [ws](QObject *) { ws->ImportaXmlFornecedor(); };
}

}  // namespace

TF_Nota_Avulsa::Exportacao FormularioNotaAvulsa(const QString &nome)
{
    // Only the module's stand-alone invoice forms take the manual-invoice screen and its printer.
    const bool avulsa = ExportacoesHost().contains(nome) && QString(nome).remove(QLatin1Char('_')).contains(QLatin1String("notaavulsa"), Qt::CaseInsensitive);
    void *simbolo = avulsa ? ExportacaoPropria(nome) : nullptr;
    if (!simbolo)
        throw Exception(QStringLiteral("O formulário de nota avulsa \"%1\" não existe no módulo.").arg(nome));
    return reinterpret_cast<TF_Nota_Avulsa::Exportacao>(simbolo);
}

QStringList TelasDoHost()
{
    return {QStringLiteral("pedidos"),         QStringLiteral("titulos-pagar"), QStringLiteral("nota-entrada"),
            QStringLiteral("titulos-receber"), QStringLiteral("recebimento"),   QStringLiteral("instrucao"),
            QStringLiteral("nota-avulsa")};
}

int AbreTelaDoHost(QApplication &app, const QString &nome)
{
    if (nome == QLatin1String("pedidos"))
        return janela<TF_DigitacaoPedido>(app, F_DigitacaoPedido);
    if (nome == QLatin1String("titulos-pagar"))
        return modal(F_Titulo_Pagar);
    if (nome == QLatin1String("nota-entrada"))
        return janela<TF_Nota_Entrada_Novo>(app, F_Nota_Entrada_Novo, ligaControlesDoHost);
    if (nome == QLatin1String("titulos-receber"))
        return modal(F_Titulo_Receber_Novo);
    if (nome == QLatin1String("recebimento"))
        return modal(F_Recebimento_Titulo);
    if (nome == QLatin1String("instrucao"))
        return modal(F_Instrucao_Titulo);
    if (nome == QLatin1String("nota-avulsa")) {
        // The installation names the stand-alone invoice form its printer takes, as it names the others.
        const QString formulario = sys::setting(QStringLiteral("host/formulario_nota_avulsa")).toString().trimmed();
        if (formulario.isEmpty())
            throw Exception(QStringLiteral("Informe o formulário da nota avulsa em formulario_nota_avulsa, na seção [host] do arquivo de configuração."));
        const TF_Nota_Avulsa::Exportacao exportacao = FormularioNotaAvulsa(formulario);
        return janela<TF_Nota_Avulsa>(app, F_Nota_Avulsa, [exportacao](TF_Nota_Avulsa *tela) {
            tela->exportacao = exportacao;
            // The host's print dialog also offers a file, for a workstation without a printer.
            tela->PrintDialog1->PrintToFile = true;
        });
    }
    throw Exception(QStringLiteral("Tela desconhecida: %1 (são: %2)").arg(nome, TelasDoHost().join(QStringLiteral(", "))));
}
