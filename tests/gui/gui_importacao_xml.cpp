// "Importação de XML CTe 3.00 e NFe 4.00" as the XML intake dialog opens it, for the GUI cases of
// the import: the host's session (tests/gui: the same settings file), the module bound to it in
// process, and the form created over the intake, the received file loaded and bound, then shown
// modally (its show loads the document) and released; as many times as asked. The program ends
// when the last one closes. With --item, once the form is on screen one item row is written into
// its grid as the DE-PARA lookup writes the document's items.
//   gui_importacao_xml --settings FILE --xml FILE [--especie CTE|NFE] [--empresa N] [--vezes N] [--item] [--uf-empresa UF]
// With --uf-empresa the company's state is handed over as the workspace's key-list caller does.
// With --v2 the form is "Importação de XML CTe 2.00 e NFe 3.10", under the incoming-invoice
// workspace whose document-manager connection its "&DANFE" uses; a file handed to the desktop is
// written to the error output as "open FILE". With --manager the current form has that workspace
// too. With --detalhe the workspace is created as the module creates it, with its incoming-invoice
// detail, so a save closes the new note through the detail and opens it there.
#include "GuiTestHost.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_Manager.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "xml/XmlDom.h"

#include <QApplication>
#include <QTimer>

#include <QFile>

#include <memory>

namespace {

// The incoming-invoice workspace with the company's document-manager connection; a file handed
// to the desktop is written to the error output.
void preparaWorkspace(TF_Nota_Entrada_Novo &workspace, double empresa)
{
    F_Nota_Entrada_Novo = &workspace;
    {
        auto q = NovaConsulta(SqlParametrosManagerEntrada(QString(), QStringLiteral(":CODIGO_EMPRESA"), false));
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        q->Open();
        workspace.ConexaoManager.Prepara(LeParametrosManagerEntrada(q.get()));
    }
    DefineExecutorArquivo([](const QString &verbo, const QString &arquivo) {
        std::fprintf(stderr, "%s %s\n", verbo.toLocal8Bit().constData(), arquivo.toLocal8Bit().constData());
        return true;
    });
}

// The intake's part for one opening: company, kind (and the company's state, where given) and
// the text, bound, shown modally and released.
int mostraComoIntake(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo *f, const QString &texto, const QString &tipo, double empresa,
                     const QString &ufEmpresa)
{
    int rc = 0;
    try {
        f->CodigoEmpresa = empresa;
        f->nEspecie = tipo;
        if (!ufEmpresa.isNull())
            f->UfEmpresa = ufEmpresa;
        f->CarregaTextoXML(texto);
        f->ExecutaWS(tipo);
        f->ShowModal();
    } catch (const EXMLDocError &e) {
        std::fprintf(stderr, "gui_importacao_xml: %s\n", e.message().toLocal8Bit().constData());
        rc = 1;
    } catch (const Exception &e) {
        std::fprintf(stderr, "gui_importacao_xml: %s\n", e.Message().toLocal8Bit().constData());
        rc = 1;
    }
    f->Release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rc;
}

// The intake's part for this form: create, company and kind, the text, bind, show, release.
int abreV2(const QString &texto, const QString &tipo, double empresa, int vezes, const QString &ufEmpresa)
{
    TF_Nota_Entrada_Novo workspace;
    preparaWorkspace(workspace, empresa);
    int rc = 0;
    for (int i = 0; i < vezes; ++i) {
        QWidget intake;
        auto *f = new TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(&intake);
        f->Create();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        if (mostraComoIntake(f, texto, tipo, empresa, ufEmpresa) != 0)
            rc = 1;
    }
    F_Nota_Entrada_Novo = nullptr;
    return rc;
}

}  // namespace

int main(int argc, char **argv)
{
    const QCommandLineOption xml(QStringLiteral("xml"), QStringLiteral("Received document."), QStringLiteral("file"));
    const QCommandLineOption especie(QStringLiteral("especie"), QStringLiteral("CTE or NFE."), QStringLiteral("kind"), QStringLiteral("CTE"));
    const QCommandLineOption empresa(QStringLiteral("empresa"), QStringLiteral("Company."), QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption vezes(QStringLiteral("vezes"), QStringLiteral("Times the form is opened."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption item(QStringLiteral("item"), QStringLiteral("One item row in the grid once the form shows."));
    const QCommandLineOption v2(QStringLiteral("v2"), QStringLiteral("The form for NF-e 3.10 and CT-e 2.00."));
    const QCommandLineOption ufEmpresa(QStringLiteral("uf-empresa"), QStringLiteral("The company's state."), QStringLiteral("uf"));
    const QCommandLineOption manager(QStringLiteral("manager"), QStringLiteral("Under the incoming-invoice workspace and its manager connection."));
    const QCommandLineOption detalhe(QStringLiteral("detalhe"), QStringLiteral("Under the incoming-invoice workspace created with its detail."));
    const QCommandLineOption v1(QStringLiteral("v1"), QStringLiteral("The earlier form, for NF-e 2.00 and CT-e 1.04."));
    return rodaModuloEmProcesso(argc, argv, "gui_importacao_xml", {xml, especie, empresa, vezes, item, v2, ufEmpresa, manager, detalhe, v1}, [&](QApplication &, const QCommandLineParser &parser) {
        QFile arquivo(parser.value(xml));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("file %1 not read").arg(parser.value(xml)));
        const QString texto = QString::fromUtf8(arquivo.readAll());
        const QString tipo = parser.value(especie);
        int abreV2ComDetalhe(const QString &texto, const QString &tipo, double empresa, const QString &ufEmpresa);
        if (parser.isSet(v2) && parser.isSet(detalhe))
            return abreV2ComDetalhe(texto, tipo, parser.value(empresa).toDouble(), parser.value(ufEmpresa));
        if (parser.isSet(v2))
            return abreV2(texto, tipo, parser.value(empresa).toDouble(), parser.value(vezes).toInt(), parser.value(ufEmpresa));
        int abreV1(const QString &texto, const QString &tipo, double empresa, int vezes);
        if (parser.isSet(v1))
            return abreV1(texto, tipo, parser.value(empresa).toDouble(), parser.value(vezes).toInt());
        std::unique_ptr<TF_Nota_Entrada_Novo> workspace;
        if (parser.isSet(manager)) {
            workspace = std::make_unique<TF_Nota_Entrada_Novo>();
            preparaWorkspace(*workspace, parser.value(empresa).toDouble());
        }
        TF_Nota_Entrada_Novo *comDetalhe = nullptr;
        if (parser.isSet(detalhe)) {
            comDetalhe = CreateForm<TF_Nota_Entrada_Novo>();
            F_Nota_Entrada_Novo = comDetalhe;
        }
        int rc = 0;
        for (int i = 0; i < parser.value(vezes).toInt(); ++i) {
            QWidget intake;
            auto *f = new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(&intake);
            f->Create();
            F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
            try {
                f->CarregaTextoXML(texto);
                f->ExecutaWS(tipo);
                f->CodigoEmpresa = parser.value(empresa).toDouble();
                f->nEspecie = tipo;
                f->UfEmpresa = parser.value(ufEmpresa);
                QTimer espera;
                if (parser.isSet(item)) {
                    QObject::connect(&espera, &QTimer::timeout, f, [f, &espera] {
                        if (QApplication::activeModalWidget() != f)
                            return;
                        espera.stop();
                        TDataSet *d = f->RxMemoryData;
                        d->Append();
                        d->FieldByName(QStringLiteral("ProdutoDe"))->SetAsString(QStringLiteral("FRT"));
                        d->FieldByName(QStringLiteral("ProdutoDescricao"))->SetAsString(QStringLiteral("Frete"));
                        d->FieldByName(QStringLiteral("ProdutoQtde"))->SetAsFloat(1);
                        d->FieldByName(QStringLiteral("UnidadeMedida"))->SetAsString(QStringLiteral("UN"));
                        d->FieldByName(QStringLiteral("ProdutoValorLiquido"))->SetAsFloat(2001.10);
                        d->Post();
                    });
                    espera.start(100);
                }
                f->ShowModal();
            } catch (const EXMLDocError &e) {
                std::fprintf(stderr, "gui_importacao_xml: %s\n", e.message().toLocal8Bit().constData());
                rc = 1;
            } catch (const Exception &e) {
                std::fprintf(stderr, "gui_importacao_xml: %s\n", e.Message().toLocal8Bit().constData());
                rc = 1;
            }
            f->Release();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        F_Nota_Entrada_Novo = nullptr;
        delete comDetalhe;
        return rc;
    });
}

// With --v2 --detalhe: the NF-e 3.10 / CT-e 2.00 form under the workspace created as the module
// creates it (its detail and its intake), so that "&Importar" shows the new note in the workspace
// and opens it in the detail.
int abreV2ComDetalhe(const QString &texto, const QString &tipo, double empresa, const QString &ufEmpresa)
{
    TF_Nota_Entrada_Novo *workspace = CreateForm<TF_Nota_Entrada_Novo>();
    F_Nota_Entrada_Novo = workspace;
    int rc = 0;
    {
        QWidget intake;
        auto *f = new TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(&intake);
        f->Create();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        if (mostraComoIntake(f, texto, tipo, empresa, ufEmpresa) != 0)
            rc = 1;
    }
    F_Nota_Entrada_Novo = nullptr;
    delete workspace;
    return rc;
}

// With --v1: the earlier form "Importação de XML" (NF-e 2.00, CT-e 1.04) as the intake opens it:
// company, kind and key set, the text bound, shown and released; as many times as asked.
int abreV1(const QString &texto, const QString &tipo, double empresa, int vezes)
{
    TF_Nota_Entrada_Novo workspace;
    preparaWorkspace(workspace, empresa);
    int rc = 0;
    for (int i = 0; i < vezes; ++i) {
        QWidget intake;
        auto *f = new TF_Nota_Entrada_DE_PARA_Produtos(&intake);
        f->Create();
        F_Nota_Entrada_DE_PARA_Produtos = f;
        if (mostraComoIntake(f, texto, tipo, empresa, QString()) != 0)
            rc = 1;
    }
    F_Nota_Entrada_Novo = nullptr;
    return rc;
}
