// The NF-e 3.10 / CT-e 2.00 import form's save ("&Importar") on the received documents of
// tests/bindings/fixtures, loaded and mapped as the openers and the clerk do it: each stop with
// its box and the error after it (unattended: the error alone), the header and item rows against
// a record file written by hand, the grouping and the tax rules of the items, what a save
// teaches, the payables, the XML stored whole, one commit for everything (a caller's transaction
// left open, a failure leaving every table and the CT-e folder as they were), a failure after
// the commit, and the unattended road.
#include "ModuleFixture.h"
#include "ImportacaoXmlGravacaoCadastros.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

// Failures show the texts.
QT_BEGIN_NAMESPACE
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using importacao_xml_teste::bytes;
using importacao_xml_teste::fixture;
using importacao_xml_teste::hoje;
using importacao_xml_teste::poe;

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

const QString kChave = QStringLiteral("50160312345678000195550010000045671456789012");
const QString kFalhou = QStringLiteral("Importação não realizada!\r\r");

// A distribution row of material 500 as the clerk types it.
void distribui(TDataSet *d, double almoxarifado, double conta, const QVariant &objeto, double valor)
{
    d->Append();
    const std::pair<const char *, QVariant> campos[] = {{"ProdutoPara", QStringLiteral("500")}, {"CodigoAlmoxarifado", almoxarifado},
                                                        {"CodigoContaContabil", conta}, {"CodigoObjetoCusto", objeto}, {"Valor", valor}};
    for (const auto &[nome, v] : campos) {
        TField *f = d->FieldByName(QString::fromLatin1(nome));
        const auto mudanca = f->OnChange;
        f->OnChange = nullptr;
        if (v.isValid())
            f->SetValue(v);
        f->OnChange = mudanca;
    }
    d->Post();
}

// The grid row of a document item.
void linha(Form *f, int item)
{
    TDataSet *d = f->RxMemoryData;
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName(QStringLiteral("id_item"))->AsInteger() == item)
            return;
    ADD_FAILURE() << "no row of item " << item;
}

// The CT-e's two components as the clerk completes them: freight by weight 600, toll 601, one
// unit each in warehouse 1, PIS/COFINS 70.
void componentes(Form *f)
{
    for (int item : {0, 1}) {
        linha(f, item);
        poe(f->RxMemoryData, "ProdutoPara", item == 0 ? QStringLiteral("600") : QStringLiteral("601"));
        poe(f->RxMemoryData, "UnidadeMaterial", QStringLiteral("UN"));
        poe(f->RxMemoryData, "QuantidadeConvertida", 1);
        poe(f->RxMemoryData, "CodigoAlmoxarifado", 1);
        poe(f->RxMemoryData, "CofinsPara", QStringLiteral("70"));
    }
}

// The workspace; its show can be made to fail (after the save's commit).
class AreaDeTrabalho : public TF_Nota_Entrada_Novo {
public:
    using TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo;
    bool falha = false;
    std::function<void()> aoMostrar;
    void FormShow() override
    {
        if (aoMostrar)
            aoMostrar();
        if (falha)
            throw Exception(QStringLiteral("Falha ao atualizar a lista de notas"));
        TF_Nota_Entrada_Novo::FormShow();
    }
};

class ImportacaoXml310Gravacao : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : importacao_xml_teste::kCadastros)
            host(QString::fromUtf8(sql));
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
        // The workspace as the module creates it, with its detail and its XML intake.
        ws.reset(CreateForm<AreaDeTrabalho>());
        F_Nota_Entrada_Novo = ws.get();
        detalhe = F_Nota_Entrada_Detalhe_Novo;
        ws->FormShow();
        NotaImportadaXML = false;
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        setDialogsService(nullptr);
        NotaImportadaXML = false;
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        F_Nota_Entrada_Novo = nullptr;
        ws.reset();
        F_Dados_XML_Novo = nullptr;
        ModuleFixture::TearDown();
    }

    // As the intake does it: bound, loaded, the entry date typed and the category confirmed.
    Form *carrega(const QString &xml, const QString &especie = QStringLiteral("NFE"), double fornecedor = 10)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->UfEmpresa = QStringLiteral("SP");
        f->nEspecie = especie;
        f->nNF = QStringLiteral("4567");
        f->codigo_fornecedor = fornecedor;
        f->CarregaTextoXML(xml);
        f->ExecutaWS(especie);
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(hoje());
        f->edt_DataPropertiesEditValueChanged();
        if (especie != QLatin1String("NFE"))
            f->edt_DataEmi->setText(QStringLiteral("20/05/2013"));
        f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        return f;
    }
    // The frigorifico's note with the clerk's side of its three items: contrafile in kg, figado
    // in boxes of 20 kg, charque in packs, all in warehouse 1.
    Form *frigorifico(const QString &xml = fixture("nfe310_frigorifico.xml"))
    {
        Form *f = carrega(xml);
        const struct {
            int item;
            const char *material, *unidade, *cfop, *icms;
            double fator, convertida;
        } lados[] = {{1, "500", "KG", "2101", "090", 1, 1250.5}, {2, "501", "CX", "2101", "020", 20, 1600}, {3, "502", "PCT", "2403", "060", 1, 60}};
        for (const auto &l : lados) {
            linha(f, l.item);
            TDataSet *d = f->RxMemoryData;
            poe(d, "ProdutoPara", QString::fromLatin1(l.material));
            poe(d, "UnidadeMaterial", QString::fromLatin1(l.unidade));
            poe(d, "UnidadeEstoque", QStringLiteral("KG"));
            poe(d, "FatorConversao", l.fator);
            poe(d, "QuantidadeConvertida", l.convertida);
            poe(d, "CodigoAlmoxarifado", 1);
            poe(d, "AplicacaoDireta", 0);
            poe(d, "CfopPara", QString::fromLatin1(l.cfop));
            poe(d, "IcmsPara", QString::fromLatin1(l.icms));
            poe(d, "AgruparMaterial", QStringLiteral("N"));
        }
        return f;
    }
    QString grava(Form *f)
    {
        return ErroDoPasso([f] { f->B_GravaClick(f->B_Grava); });
    }
    // Interactive save that ends in the detail screen, closed as soon as it shows.
    QString gravaEFecha(Form *f, double *abertaNoDetalhe = nullptr)
    {
        ScopedModal modal;
        modal->expect([&](TForm *) {
            TDataSet *n = ws->Q_Nota_Entrada;
            if (abertaNoDetalhe)
                *abertaNoDetalhe = n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat();
            // Left with Esc: its question on a changed row answered No.
            if ((n->State() == TDataSetState::dsInsert || n->State() == TDataSetState::dsEdit) && (n->UpdatesPending() || DataSetModificado(n)))
                dialogs->expect(IDNO);
            return mrCancel;
        });
        const QString erro = grava(f);
        if (!erro.isEmpty())
            modal->expectClose();  // nothing opened: drop the handler
        return erro;
    }
    // Every row the save may write, as text (the sequences aside).
    QString dump()
    {
        QString t;
        for (const char *s : {
                 "SELECT NOTA_ENTRADA || ':' || VALOR_TOTAL || ':' || NVL(LENGTH(ARQUIVO_XML), 0) FROM NOVRA_MAT.NOTA_ENTRADA ORDER BY 1",
                 "SELECT CODIGO_MATERIAL || ':' || QUANTIDADE || ':' || BASE_CALCULO_ICMS FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY 1",
                 "SELECT CODIGO_MATERIAL || ':' || CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR ORDER BY 1",
                 "SELECT CODIGO_MATERIAL || ':' || UNIDADE_MEDIDA_CONVERSAO || ':' || FATOR FROM NOVRA_MAT.CONVERSAO_UNIDADE ORDER BY 1",
                 "SELECT CODIGO_NATUREZA_OPERACAO_DE || ':' || CODIGO_NATUREZA_OPERACAO_PARA FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO ORDER BY 1",
                 "SELECT CODIGO_ST_DE || ':' || CODIGO_ST_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA ORDER BY 1",
                 "SELECT CODIGO_SITUACAO_IPI_DE || ':' || CODIGO_SITUACAO_IPI_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI ORDER BY 1",
                 "SELECT CODIGO_ST_PIS_COFINS_DE || ':' || CODIGO_ST_PIS_COFINS_PARA FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS ORDER BY 1",
                 "SELECT MATERIAL_DESCRICAO_DE || ':' || CODIGO_MATERIAL FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1",
                 "SELECT NUMERO_TITULO || ':' || VALOR || ':' || NVL(SITUACAO_APROVACAO, '-') FROM NOVRA_FIN.TITULO_PAGAR ORDER BY 1",
                 "SELECT CODIGO_MATERIAL || ':' || VALOR FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY 1",
                 "SELECT NUMERO_ORDEM_COMPRA FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE ORDER BY 1",
                 "SELECT NVL(CHAVE_ACESSO, '-') FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS ORDER BY 1",
             }) {
            for (const auto &row : host(QString::fromUtf8(s)).result.rows)
                t += row.front().toString() + QLatin1Char('\n');
            t += QStringLiteral("--\n");
        }
        return t;
    }
    static void titulos(Form *f, std::initializer_list<std::tuple<double, double, QDate, int>> linhas)
    {
        TDataSet *t = f->RxMTitulos;
        while (!t->IsEmpty()) {
            t->First();
            t->Delete();
        }
        for (const auto &[fornecedor, valor, vencimento, aprovado] : linhas) {
            t->Append();
            t->FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(fornecedor);
            t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
            t->FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(vencimento, QTime(0, 0)));
            t->FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(aprovado);
            t->Post();
        }
    }
    // A column of one row as text: dates dd/mm/yyyy, Null as "null".
    static QString comoTexto(const QVariant &v)
    {
        if (v.isNull())
            return QStringLiteral("null");
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    }
    // The rows of a query, each column as text (numbers at most 15 significant digits, dates
    // dd/mm/yyyy, Null "-") joined by "=", the rows by ",".
    QString tabela(const QString &sql, const QVariantMap &binds = {})
    {
        QStringList linhas;
        for (const auto &row : host(sql, binds).result.rows) {
            QStringList c;
            for (const QVariant &v : row)
                c << (v.isNull() ? QStringLiteral("-") : numerico(v) ? QString::number(v.toDouble(), 'g', 15) : comoTexto(v));
            linhas << c.join(QLatin1Char('='));
        }
        return linhas.join(QLatin1Char(','));
    }
    static bool numerico(const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Float:
            return true;
        default:
            return false;
        }
    }
    // The record file's sections ("[NOTA_ENTRADA]", "[ITEM_ENTRADA 500]") against the rows; a
    // value "{HOJE}" is today and "{USUARIO}" the session's user.
    void confereRegistro(const char *arquivo, double sequencial)
    {
        const QString texto = QString::fromUtf8(bytes(QStringLiteral("incoming/registros/") + QString::fromLatin1(arquivo)));
        ASSERT_FALSE(texto.isEmpty()) << arquivo;
        QString secao;
        int conferidos = 0;
        for (QString l : texto.split(QLatin1Char('\n'))) {
            l = l.trimmed();
            if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                continue;
            if (l.startsWith(QLatin1Char('['))) {
                secao = l.mid(1, l.size() - 2);
                continue;
            }
            const int igual = l.indexOf(QLatin1Char('='));
            const QString coluna = l.left(igual).trimmed();
            QString esperado = l.mid(igual + 1).trimmed();
            double tolerancia = 1e-6;
            if (const int til = esperado.indexOf(QLatin1Char('~')); til > 0) {
                tolerancia = esperado.mid(til + 1).toDouble();
                esperado = esperado.left(til).trimmed();
            }
            esperado.replace(QStringLiteral("{HOJE}"), hoje()).replace(QStringLiteral("{USUARIO}"), UsuarioBanco());
            QString sql;
            QVariantMap binds{{QStringLiteral("S"), sequencial}};
            if (secao == QLatin1String("NOTA_ENTRADA")) {
                sql = QStringLiteral("SELECT %1 FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S").arg(coluna);
            } else {
                sql = QStringLiteral("SELECT %1 FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_MATERIAL = :M").arg(coluna);
                binds.insert(QStringLiteral("M"), secao.section(QLatin1Char(' '), 1).toDouble());
            }
            const auto linhas = host(sql, binds).result.rows;
            ASSERT_EQ(linhas.size(), 1u) << secao.toStdString() << " " << coluna.toStdString();
            const QVariant valor = linhas[0][0];
            const QString obtido = comoTexto(valor);
            bool b = false;
            const double y = esperado.toDouble(&b);
            if (numerico(valor) && b)
                EXPECT_NEAR(valor.toDouble(), y, tolerancia) << secao.toStdString() << " " << coluna.toStdString();
            else
                EXPECT_EQ(obtido, esperado) << secao.toStdString() << " " << coluna.toStdString();
            ++conferidos;
        }
        EXPECT_GT(conferidos, 150);
    }

    std::unique_ptr<AreaDeTrabalho> ws;
    TF_Nota_Entrada_Detalhe_Novo *detalhe = nullptr;
    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// ---- The whole save -------------------------------------------------------------------------

// The frigorifico's note saved by the clerk: the success box, the new note opened in the detail
// screen, the form closed; header and items as the record file gives them; the payables in
// due-date order; what the rows taught; the XML as the file holds it, byte for byte.
TEST_F(ImportacaoXml310Gravacao, AWholeNfeBecomesTheInvoiceOfTheRecordFile)
{
    Form *f = frigorifico();
    double aberta = 0;
    ASSERT_EQ(gravaEFecha(f, &aberta), QString());
    const double s = f->SequencialNotaGravada;
    ASSERT_GT(s, 0);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Documento 4567 - Dados Importados com sucesso."));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Informação"));
    EXPECT_EQ(aberta, s) << "the workspace's B_AlteraClick opens the new note";
    EXPECT_EQ(detalhe->SequenceNotaEntradaImportacao, s);
    EXPECT_FALSE(NotaImportadaXML) << "the workspace's change button clears the flag before opening";
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->pnlGerandoNota->isVisible());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA").toInt(), 3);
    confereRegistro("nfe310_frigorifico_gravada.txt", s);

    // Payables: the document's three dups by due date, issued on the entry date.
    EXPECT_EQ(tabela("SELECT NUMERO_TITULO, VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') "
                       ", CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, NUMERO_TITULO_BANCO "
                       "FROM NOVRA_FIN.TITULO_PAGAR ORDER BY NUMERO_TITULO"),
              QStringLiteral("4567-1=10774.41=09/04/2016=%1=1=3=M=.,4567-2=10774.42=09/05/2016=%1=1=3=M=.,4567-3=10774.42=08/06/2016=%1=1=3=M=.").arg(hoje()));
    // What the rows taught: the codes as received, every row's unit (the contrafile's and the
    // charque's new), and the category's mappings, the existing ones updated, not duplicated.
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || '=' || CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR ORDER BY 1"),
              QStringLiteral("500=000123,501=000456,502=000789"));
    EXPECT_EQ(tabela("SELECT CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR, UNIDADE_DEFAULT "
                       "FROM NOVRA_MAT.CONVERSAO_UNIDADE ORDER BY 1"),
              QStringLiteral("500=KG=1=0,501=CX=20=-,502=PCT=1=0"));
    EXPECT_EQ(hostList("SELECT CODIGO_NATUREZA_OPERACAO_DE || '=' || CODIGO_NATUREZA_OPERACAO_PARA FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO "
                       "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1 ORDER BY 1"),
              QStringLiteral("6101=2101,6352=2353,6403=2403"));
    EXPECT_EQ(hostList("SELECT CODIGO_ST_DE || '=' || CODIGO_ST_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA ORDER BY CODIGO_ST_DE"),
              QStringLiteral("00=000,000=090,020=020,060=060"));
    EXPECT_EQ(hostList("SELECT CODIGO_SITUACAO_IPI_DE || '=' || CODIGO_SITUACAO_IPI_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI ORDER BY 1"),
              QStringLiteral("049=49,053=03"));
    EXPECT_EQ(hostList("SELECT CODIGO_ST_PIS_COFINS_DE || '=' || CODIGO_ST_PIS_COFINS_PARA FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS ORDER BY 1"),
              QStringLiteral("01=50,04=73,06=70"));
    // The received text whole (12 kB, well past any limit of the older form), byte for byte.
    const QByteArray arquivo = bytes(QStringLiteral("bindings/fixtures/nfe310_frigorifico.xml"));
    ASSERT_GT(arquivo.size(), 5000);
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA").toString().toUtf8(), arquivo);

    // The same key again: refused before anything is written, with the note already entered.
    const QString antes = dump();
    Form *g = frigorifico();
    EXPECT_EQ(grava(g), QStringLiteral("Operation aborted"));
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 4567\rData "
                                                         "de Entrada: ") + hoje());
    EXPECT_EQ(dump(), antes);
}

// The CT-e through the unattended road of the multi-CT-e driver: no box, no detail screen; its
// two items with the ICMS bases of their rows (together the document's, not twice it); the
// component parameters, the referenced documents and the freight's cities; a second one of the
// same key refused with the text as the error.
TEST_F(ImportacaoXml310Gravacao, TheUnattendedCteIsSavedWithTheBasesOfItsRows)
{
    const QString antes = dump();
    {
        const TImportacaoAutomatica automatica;
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->UfEmpresa = QStringLiteral("SP");
        f->nChaveAcesso = QStringLiteral("35130511222333000144570010000043211123456789");
        f->nEspecie = QStringLiteral("CTE");
        f->CarregaTextoXML(fixture("cte200_normal.xml"));
        f->ExecutaWS(QStringLiteral("CTE"));
        f->FormShow();
        f->edt_DataEmi->setText(QStringLiteral("20/05/2013"));
        f->edt_Data->setText(hoje());
        f->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
        f->edt_CategoriaEntradaExit(f);
        ASSERT_EQ(f->RxMemoryData->RecordCount(), 2);
        // A component without material: the stop's text is the error, nothing written.
        EXPECT_EQ(grava(f), kFalhou + QStringLiteral(" - Existe campo Para do produto que deve ser informado."));
        EXPECT_EQ(dump(), antes);
        componentes(f);
        // The bill's fat (vOrig 3850.75) and its two dup, which carry no vOrig: rows without value
        // are refused; the clerk splits the bill over them as its dup say, the last taking the 0.75
        // the dup leave unbilled.
        EXPECT_EQ(grava(f), kFalhou + QStringLiteral(" - Existe Título a Pagar sem valor informado. Por favor, informe o valor ou exclua o título."));
        EXPECT_EQ(dump(), antes);
        titulos(f, {{13, 1925.00, QDate(2013, 6, 19), 0}, {13, 1925.75, QDate(2013, 7, 19), 0}});
        ASSERT_EQ(grava(f), QString());
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(NotaImportadaXML) << "the new invoice is marked as just imported";
        EXPECT_EQ(detalhe->SequenceNotaEntradaImportacao, f->SequencialNotaGravada);
        EXPECT_EQ(ws->Q_Nota_Entrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(), f->SequencialNotaGravada);
    }
    EXPECT_TRUE(dialogs->shown.empty());
    const double total = 3200.00 + 650.75;
    const double base1 = std::round(3850.75 * 3200.00 / total * 100) / 100;
    EXPECT_EQ(tabela("SELECT CODIGO_MATERIAL, BASE_CALCULO_ICMS, VALOR_MERCADORIA, CREDITA_ICMS, CODIGO_NATUREZA_OPERACAO "
                       "FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY CODIGO_MATERIAL"),
              QStringLiteral("600=%1=3200=1=2353,601=%2=650.75=1=2353").arg(base1).arg(3850.75 - base1));
    EXPECT_DOUBLE_EQ(hostScalar("SELECT SUM(BASE_CALCULO_ICMS) FROM NOVRA_MAT.ITEM_ENTRADA").toDouble(), 3850.75);
    EXPECT_EQ(tabela("SELECT ESPECIE, TIPO_FRETE, TOTAL_PRODUTOS, VALOR_SERVICO, VALOR_TOTAL, ORIGEM_FRETE "
                       ", DESTINO_FRETE, ID_MODELO_DOCUMENTO_EFD, CHAVE_ACESSO_NFE, CODIGO_FORNECEDOR FROM NOVRA_MAT.NOTA_ENTRADA"),
              QStringLiteral("CTe=C=0=3850.75=3850.75=71=72=3=35130511222333000144570010000043211123456789=13"));
    EXPECT_EQ(hostList("SELECT UPPER(MATERIAL_DESCRICAO_DE) || '=' || CODIGO_MATERIAL FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1"),
              QStringLiteral("FRETE PESO=600,PEDAGIO=601"));
    // The CT-e's two paper notes, none on file: kept as informed.
    EXPECT_EQ(tabela("SELECT MODELO, TIPO, SERIE, NUMERO_DOCUMENTO FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS ORDER BY NUMERO_DOCUMENTO"),
              QStringLiteral("NF=I=2=77001,NFP=I=1=77002"));
    EXPECT_EQ(tabela("SELECT NUMERO_TITULO, VALOR FROM NOVRA_FIN.TITULO_PAGAR ORDER BY 1"), QStringLiteral("4321-1=1925,4321-2=1925.75"));
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA").toString(), fixture("cte200_normal.xml"));

    // The same CT-e again: the refusal is the error, nothing written.
    const QString gravado = dump();
    {
        const TImportacaoAutomatica automatica;
        Form *g = carrega(fixture("cte200_normal.xml"), QStringLiteral("CTE"), 13);
        EXPECT_EQ(grava(g), QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 4321\rData de Entrada: ")
                                + hoje());
    }
    EXPECT_EQ(dump(), gravado);
    EXPECT_TRUE(dialogs->shown.empty());
}

// ---- Stops ----------------------------------------------------------------------------------

// Every stop on a note made for it: interactive, its box and then (inside the unit of work) the
// error "Importação não realizada!" with the text; unattended, the text as the error and no box.
// Nothing is written either way. The passing neighbours of the limits go through.
TEST_F(ImportacaoXml310Gravacao, EveryStopWithItsMessage)
{
    const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString cfop5 = fixture("nfe310_frigorifico.xml").replace(QStringLiteral("<CFOP>6101</CFOP>"), QStringLiteral("<CFOP>5101</CFOP>"));
    QString semValor = fixture("nfe310_frigorifico.xml");
    const QString terceira = QStringLiteral("<vDup>10774.42</vDup>");
    semValor.replace(semValor.indexOf(terceira), terceira.size(), QStringLiteral("<vDup>21548.84</vDup>"));
    semValor.remove(semValor.lastIndexOf(terceira), terceira.size());
    const auto primeira = [](Form *f, const char *c, const QVariant &v) {
        linha(f, 1);
        poe(f->RxMemoryData, c, v);
    };
    // Material 500 of direct application, net 150.00 (value 150, nothing else), and its
    // distribution of `distribuido`.
    const auto distribuicao = [&](Form *f, double distribuido) {
        linha(f, 1);
        poe(f->RxMemoryData, "AplicacaoDireta", 1);
        poe(f->RxMemoryData, "ProdutoValorLiquido", 150.0);
        TDataSet *d = f->RxMDistribuicaoCusto;
        distribui(d, 1, 3101, QVariant(), distribuido);
    };
    const auto total = [](Form *f, const char *documento, double titulo) {
        f->ValorTotal = QString::fromLatin1(documento);
        titulos(f, {{10, titulo, QDate(2016, 4, 9), 0}});
    };
    const struct Caso {
        const char *nome;
        std::function<void()> antes;   // on the database, before the load
        std::function<void(Form *)> prepara;
        QString mensagem;              // empty: the save goes through
        QString titulo;
        bool dentro;                   // inside the unit of work
        QString xml;
    } casos[] = {
        {"no entry date", nullptr, [](Form *f) { f->edt_Data->setText(QString()); },
         QStringLiteral("4567 - Operação não realizada! Data Entrada deve ser informada"), QStringLiteral(".:: Informação ::."), false},
        {"entry tomorrow", nullptr, [&](Form *f) { f->edt_Data->setText(amanha); },
         QStringLiteral("4567 - Operação não realizada! Data Entrada não pode ser superior a data atual."), QStringLiteral(".:: Informação ::."), false},
        {"no issue date", nullptr, [](Form *f) { f->edt_DataEmi->setEnabled(true); f->edt_DataEmi->setText(QString()); },
         QStringLiteral("4567 - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."),
         QStringLiteral(".:: Informação ::."), false},
        {"issue tomorrow", nullptr, [&](Form *f) { f->edt_DataEmi->setEnabled(true); f->edt_DataEmi->setText(amanha); },
         QStringLiteral("4567 - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."),
         QStringLiteral(".:: Informação ::."), false},
        {"no category", nullptr, [](Form *f) { f->edt_CategoriaEntrada->setText(QStringLiteral("0")); },
         QStringLiteral("4567 - Operação não realizada! Categoria de Entrada deve ser informada."), QStringLiteral(".:: Informação ::."), false},
        {"entry today", nullptr, [](Form *) {}, QString(), QString(), false},
        {"no material", nullptr, [&](Form *f) { primeira(f, "ProdutoPara", QString()); },
         QStringLiteral("4567 - Existe campo Para do produto que deve ser informado."), QStringLiteral("informação"), true},
        {"no CFOP", nullptr, [&](Form *f) { primeira(f, "CfopPara", QString()); },
         QStringLiteral("4567 - Existe campo Para do CFOP que deve ser informado."), QStringLiteral("Informação"), true},
        {"ticked row without CFOP", nullptr, [&](Form *f) { primeira(f, "CfopPara", QString()); poe(f->RxMemoryData, "AgruparMaterial", QStringLiteral("S")); },
         QString(), QString(), true},
        {"no ICMS", nullptr, [&](Form *f) { primeira(f, "IcmsPara", QString()); },
         QStringLiteral("4567 - Existe campo Para do ICMS que deve ser informado."), QStringLiteral("Informação"), true},
        {"no IPI", nullptr, [&](Form *f) { primeira(f, "IpiPara", QString()); },
         QStringLiteral("4567 - Existe campo Para do IPI que deve ser informado."), QStringLiteral("Informação"), true},
        {"no PIS/COFINS", nullptr, [&](Form *f) { primeira(f, "CofinsPara", QString()); },
         QStringLiteral("4567 - Existe campo Para do Pis/Cofins que deve ser informado."), QStringLiteral("Informação"), true},
        {"CFOP of the state", nullptr, [&](Form *f) { primeira(f, "CfopPara", QStringLiteral("1101")); },
         QStringLiteral("O CFOP informado 1101 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Fora do Estado! "
                        "Por favor, verifique!"),
         QStringLiteral("Atenção"), true},
        {"CFOP of three digits", nullptr, [&](Form *f) { primeira(f, "CfopPara", QStringLiteral("123")); },
         QStringLiteral("4567 - O Campo CFOP Para 123 não pode ser menor que 4 dígitos."), QStringLiteral("Atenção"), true, cfop5},
        {"distribution 149.40", nullptr, [&](Form *f) { distribuicao(f, 149.40); },
         QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. Item:500"), QStringLiteral("Atenção"), true},
        {"distribution 149.60", nullptr, [&](Form *f) { distribuicao(f, 149.60); }, QString(), QString(), true},
        {"payables 100.51 of 100.49", nullptr, [&](Form *f) { total(f, "100.49", 100.51); },
         QStringLiteral("4567 - Valor dos Títulos não confere com os itens da nota."), QStringLiteral("Informação"), true},
        {"payables 100.40 of 100.00", nullptr, [&](Form *f) { total(f, "100.00", 100.40); }, QString(), QString(), true},
        // The third duplicate without vDup, its value on the second: the rows add up, one has none.
        {"a duplicate without value", nullptr, [](Form *) {},
         QStringLiteral("4567 - Existe Título a Pagar sem valor informado. Por favor, informe o valor ou exclua o título."), QStringLiteral("Informação"), true,
         semValor},
        {"not a supplier", nullptr, [&](Form *) { host("DELETE FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"); },
         QStringLiteral("4567 - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."), QStringLiteral("Informação"), true},
        {"return without client", [&] { host("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1"); }, [](Form *) {},
         QStringLiteral("4567 - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."), QStringLiteral("Informação"), true},
        {"inactive issuer", nullptr, [&](Form *) { host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 100"); },
         QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), QStringLiteral("Erro"), true},
        {"no quantity", nullptr, [&](Form *f) { primeira(f, "QuantidadeConvertida", 0.0); },
         QStringLiteral("4567 - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade esteja preenchida! Por "
                        "Favor Verifique os itens!"),
         QStringLiteral("Informação"), true},
        {"inactive supplier of a payable", nullptr, [&](Form *f) { titulos(f, {{11, 32323.25, QDate(2016, 4, 9), 0}}); },
         QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), QStringLiteral("Erro"), true},
    };
    const QString vazio = dump();
    for (const bool automatica : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (automatica ? " unattended" : " interactive"));
            // Each case on the master data as it began.
            host("DELETE FROM NOVRA_MAT.NOTA_ENTRADA");
            host("DELETE FROM NOVRA_MAT.ITEM_ENTRADA");
            host("DELETE FROM NOVRA_FIN.TITULO_PAGAR");
            host("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = NULL");
            host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 100");
            if (hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10").toInt() == 0)
                host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (10, 'Frigorifico Pantanal Ltda', 100, '12345678000195')");
            if (c.antes)
                c.antes();
            Form *f = frigorifico(c.xml.isEmpty() ? fixture("nfe310_frigorifico.xml") : c.xml);
            c.prepara(f);
            const QString antes = dump();
            dialogs->shown.clear();
            QString erro;
            if (automatica) {
                const TImportacaoAutomatica escopo;
                erro = grava(f);
            } else if (c.mensagem.isEmpty()) {
                erro = gravaEFecha(f);
            } else {
                erro = grava(f);
            }
            if (c.mensagem.isEmpty()) {
                EXPECT_EQ(erro, QString());
                EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
                continue;
            }
            EXPECT_EQ(dump(), antes);
            if (automatica) {
                EXPECT_EQ(erro, c.dentro ? kFalhou + c.mensagem : c.mensagem);
                EXPECT_TRUE(dialogs->shown.empty());
                continue;
            }
            EXPECT_EQ(erro, c.dentro ? kFalhou + c.mensagem : QStringLiteral("Operation aborted"));
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->shown[0].text, c.mensagem);
            EXPECT_EQ(dialogs->shown[0].caption, c.titulo);
            EXPECT_FALSE(f->pnlGerandoNota->isVisible());
        }
    }
    Q_UNUSED(vazio);
}

// A learned CFOP the operation does not allow stops the category step at the first item, whose
// row leaves the grid: the grid stays empty and "&Importar" refuses, as the current form does,
// instead of saving a note without items.
TEST_F(ImportacaoXml310Gravacao, AnEmptyGridIsRefusedAndNothingIsWritten)
{
    host("UPDATE NOVRA_MAT.DEPARA_NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO_PARA = '1102' WHERE CODIGO_NATUREZA_OPERACAO_DE = '6101'");
    const QString antes = dump();
    const QString esperado = QStringLiteral("4567 - Operação não realizada! A nota não possui itens para importar.");
    for (const bool automatica : {false, true}) {
        SCOPED_TRACE(automatica ? "unattended" : "interactive");
        EXPECT_EQ(ErroDoPasso([&] { carrega(fixture("nfe310_frigorifico.xml")); }), QStringLiteral("Operation aborted"));
        Form *f = forms.back();
        ASSERT_EQ(f->RxMemoryData->RecordCount(), 0);
        dialogs->shown.clear();
        const auto escopo = automatica ? std::make_unique<TImportacaoAutomatica>() : nullptr;
        const QString erro = grava(f);
        EXPECT_EQ(dump(), antes);
        if (automatica) {
            EXPECT_EQ(erro, esperado);
            EXPECT_TRUE(dialogs->shown.empty());
        } else {
            EXPECT_EQ(erro, QStringLiteral("Operation aborted"));
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->shown[0].text, esperado);
            EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral(".:: Informação ::."));
        }
    }
}

// ---- Grouping and the item rules ------------------------------------------------------------

// Two unticked rows of one material (2 and 3) make one item of 5 with the second row's CFOP; a
// ticked row's quantity replaces the sum. The IPI rule on a credited item of 100.125: base
// 100.12, its value 10.012 unrounded, the document's value kept; situations the tables do not
// have count as credited; the purchase factor gives the purchase-unit quantity.
TEST_F(ImportacaoXml310Gravacao, GroupingAndTheTaxRulesOfTheItems)
{
    host("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = 0");
    host("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2102, 'Revenda', 'E')");
    Form *f = frigorifico();
    ASSERT_EQ(f->calcula_qtd, 0);
    TDataSet *d = f->RxMemoryData;
    linha(f, 1);
    for (const auto &[c, v] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"ProdutoValor", 100.125}, {"DescontoItem", 0.0}, {"DespesasAcessorias", 0.0}, {"ValorFrete", 0.0}, {"BaseCalculoIPI", 0.0},
             {"AliquotaIPI", 10.0}, {"ValorIPI", 7.0}, {"IpiPara", QStringLiteral("50")}, {"IcmsPara", QStringLiteral("091")}, {"CofinsPara", QStringLiteral("97")},
             {"AliquotaPis", 1.0}, {"BaseCalculoPIS", 0.0}, {"ProdutoDe", QStringLiteral("A12")}})
        poe(d, c, v);
    // Rows 2 and 3 both figado in boxes: 2 and 3 boxes.
    linha(f, 2);
    poe(d, "ProdutoQtde", 2.0);
    poe(d, "QuantidadeConvertida", 40.0);
    linha(f, 3);
    for (const auto &[c, v] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"ProdutoPara", QStringLiteral("501")}, {"UnidadeMaterial", QStringLiteral("CX")}, {"ProdutoQtde", 3.0}, {"QuantidadeConvertida", 60.0},
             {"CfopPara", QStringLiteral("2102")}, {"IcmsPara", QStringLiteral("020")}})
        poe(d, c, v);
    ASSERT_EQ(gravaEFecha(f), QString());
    const double s = f->SequencialNotaGravada;
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA").toInt(), 2);
    EXPECT_EQ(tabela("SELECT QUANTIDADE_CONVERSAO, QUANTIDADE, QUANTIDADE_UND, CODIGO_NATUREZA_OPERACAO, VALOR_MERCADORIA "
                       "FROM NOVRA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 501"),
              QStringLiteral("5=100=%1=2102=%2").arg(20 * 5).arg(2850 - 28.5 + 5700));
    EXPECT_EQ(tabela("SELECT BASE_CALCULO_IPI, VALOR_IPI, VALOR_IPI_NFE, CREDITA_IPI, ALIQUOTA_IPI_NFE, "
                       "CREDITA_ICMS, CREDITA_PIS, CREDITA_COFINS, BASE_CALCULO_PIS, QUANTIDADE_UND "
                       "FROM NOVRA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 500"),
              QStringLiteral("100.12=7=%1=1=10=1=1=1=100.12=%2").arg(100.12 * 10 / 100, 0, 'g', 15).arg(1250.5));
    // The PIS on the computed base (its column keeps cents).
    EXPECT_NEAR(hostScalar("SELECT VALOR_PIS_NFE FROM NOVRA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 500").toDouble(), 100.12 * 1 / 100, 0.005);
    EXPECT_GT(s, 0);
    // The supplier's code as it came, letters and all.
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL = 500"), QStringLiteral("A12"));

    // A ticked row of 4 boxes after an unticked one of 2: the item has 4. (The codes the first
    // save taught the category are not in the tables: the next lookup would refuse them.)
    host("UPDATE NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA SET CODIGO_ST_PARA = '090' WHERE CODIGO_ST_DE = '000'");
    host("UPDATE NOVRA_MAT.DEPARA_ST_PIS_COFINS SET CODIGO_ST_PIS_COFINS_PARA = '50' WHERE CODIGO_ST_PIS_COFINS_DE = '01'");
    QString xml = fixture("nfe310_frigorifico.xml");
    xml.replace(kChave.right(14), QStringLiteral("45671456789013"));
    Form *g = frigorifico(xml);
    linha(g, 2);
    poe(g->RxMemoryData, "ProdutoQtde", 2.0);
    linha(g, 3);
    for (const auto &[c, v] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"ProdutoPara", QStringLiteral("501")}, {"UnidadeMaterial", QStringLiteral("CX")}, {"ProdutoQtde", 4.0}, {"AgruparMaterial", QStringLiteral("S")}})
        poe(g->RxMemoryData, c, v);
    ASSERT_EQ(gravaEFecha(g), QString());
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_CONVERSAO FROM NOVRA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 501 AND SEQUENCIAL_NOTA_ENTRADA = :S",
                         {{"S", g->SequencialNotaGravada}})
                  .toDouble(),
              4);
}

// The delivered orders, with and without the configured start of their settling at the
// closing; a distribution row of warehouse 0 takes the last grouped one's, one without cost
// object a null one; an approved payable ends approved and the replication mode off.
TEST_F(ImportacaoXml310Gravacao, OrdersCostRowsAndApprovedPayables)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 1, 'Camara fria')",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 502)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ENVIADA, APROVADO) "
             "VALUES (2016, 15, 'OC-15', 1, 10, 1, 1)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, APROVADO) "
             "VALUES (1, 2016, 15, 500, 2000, 0, 1)",
         })
        host(QString::fromUtf8(sql));
    const struct {
        const char *inicio;  // INICIO_BAIXA_OC_FECHAMENTO
        double recebida;     // the order item's received quantity after the save
    } casos[] = {{"NULL", 1250.5}, {"TO_DATE('01/01/2000', 'DD/MM/YYYY')", 0}};
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio);
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_BAIXA_OC_FECHAMENTO = %1").arg(QString::fromLatin1(c.inicio)));
        host("UPDATE NOVRA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = 0");
        QString xml = fixture("nfe310_frigorifico.xml");
        xml.replace(kChave.right(14), QStringLiteral("4567145678901") + QString::number(++n));
        Form *f = frigorifico(xml);
        f->Memo_OrdemCompra->SetLines({QStringLiteral("2016/15")});
        // The contrafile of direct application, spread on two rows (23639.45 in all); the charque
        // grouped last, in warehouse 2.
        linha(f, 1);
        poe(f->RxMemoryData, "AplicacaoDireta", 1);
        linha(f, 3);
        poe(f->RxMemoryData, "CodigoAlmoxarifado", 2);
        TDataSet *d = f->RxMDistribuicaoCusto;
        distribui(d, 0, 3101, QStringLiteral("77"), 20000);
        distribui(d, 1, 3101, QVariant(), 3639.45);
        titulos(f, {{10, 20000, QDate(2016, 5, 10), 1}, {10, 12323.25, QDate(2016, 5, 5), 0}});
        ASSERT_EQ(gravaEFecha(f), QString());
        const QVariantMap s{{QStringLiteral("S"), f->SequencialNotaGravada}};
        EXPECT_EQ(hostList("SELECT ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :S", s),
                  QStringLiteral("2016/15"));
        EXPECT_DOUBLE_EQ(hostScalar("SELECT QUANTIDADE_RECEBIDA FROM NOVRA_MAT.ITEM_COMPRA").toDouble(), c.recebida);
        EXPECT_EQ(tabela("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, "
                           "VALOR FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY VALOR DESC",
                           s),
                  QStringLiteral("500=2=77=3101=20000,500=1=-=3101=3639.45"));
        // Numbered by due date; the one marked "1" approved.
        EXPECT_EQ(tabela("SELECT NUMERO_TITULO, VALOR, NVL(SITUACAO_APROVACAO, '-') FROM NOVRA_FIN.TITULO_PAGAR "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY 1",
                           s),
                  QStringLiteral("4567-1=12323.25=N,4567-2=20000=A"));
        auto modo = NovaConsulta(QStringLiteral("SELECT NOVRA.PKG_RPL.REPLICATION_MODE FROM DUAL"));
        modo->Open();
        EXPECT_EQ(modo->Fields(0)->AsInteger(), 0);
    }
}

// ---- One unit of work -----------------------------------------------------------------------

// The database refusing one write of the save (a trigger inserting a null into a required
// column): "Importação não realizada!" with the refusal, and every table as it was.
struct EtapaRecusada {
    const char *nome;
    const char *gatilho;  // the trigger's timing, table and condition; none: the save passes
};

class ImportacaoXml310GravacaoFalha : public ImportacaoXml310Gravacao, public ::testing::WithParamInterface<EtapaRecusada> {};

TEST_P(ImportacaoXml310GravacaoFalha, LeavesEveryTableAsItWas)
{
    host("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ENVIADA, APROVADO) "
         "VALUES (2016, 15, 'OC-15', 1, 10, 1, 1)");
    Form *f = frigorifico();
    f->Memo_OrdemCompra->SetLines({QStringLiteral("2016/15")});
    linha(f, 1);
    poe(f->RxMemoryData, "AplicacaoDireta", 1);
    TDataSet *d = f->RxMDistribuicaoCusto;
    distribui(d, 1, 3101, QVariant(), 23639.45);
    titulos(f, {{10, 32323.25, QDate(2016, 4, 9), 1}});
    if (GetParam().gatilho)
        database.administer({QStringLiteral("CREATE TRIGGER NOVRA_MAT.TESTE_RECUSA_ETAPA ") + QString::fromUtf8(GetParam().gatilho)
                             + QStringLiteral(" BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    const QString antes = dump();
    QString erro;
    {
        const TImportacaoAutomatica automatica;
        erro = grava(f);
    }
    if (!GetParam().gatilho) {
        EXPECT_EQ(erro, QString());
        EXPECT_NE(dump(), antes);
        return;
    }
    EXPECT_TRUE(erro.startsWith(kFalhou) && erro.contains(QStringLiteral("origem"), Qt::CaseInsensitive)) << erro.toStdString();
    EXPECT_EQ(dump(), antes);
    auto modo = NovaConsulta(QStringLiteral("SELECT NOVRA.PKG_RPL.REPLICATION_MODE FROM DUAL"));
    modo->Open();
    EXPECT_EQ(modo->Fields(0)->AsInteger(), 0);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Etapas, ImportacaoXml310GravacaoFalha,
    ::testing::Values(EtapaRecusada{"none", nullptr}, EtapaRecusada{"header", "BEFORE INSERT ON NOVRA_MAT.NOTA_ENTRADA FOR EACH ROW"},
                      EtapaRecusada{"supplier_code", "BEFORE INSERT OR UPDATE ON NOVRA_MAT.MATERIAL_FORNECEDOR FOR EACH ROW"},
                      EtapaRecusada{"conversion", "BEFORE INSERT ON NOVRA_MAT.CONVERSAO_UNIDADE FOR EACH ROW"},
                      EtapaRecusada{"mapping", "BEFORE INSERT OR UPDATE ON NOVRA_MAT.DEPARA_ST_PIS_COFINS FOR EACH ROW"},
                      EtapaRecusada{"item", "BEFORE INSERT ON NOVRA_MAT.ITEM_ENTRADA FOR EACH ROW"},
                      EtapaRecusada{"cost_row", "BEFORE INSERT ON NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA FOR EACH ROW"},
                      EtapaRecusada{"delivered_order", "BEFORE INSERT ON NOVRA_MAT.ORDEM_COMPRA_ENTREGUE FOR EACH ROW"},
                      EtapaRecusada{"payable", "BEFORE INSERT ON NOVRA_FIN.TITULO_PAGAR FOR EACH ROW"},
                      EtapaRecusada{"approval", "BEFORE UPDATE ON NOVRA_FIN.TITULO_PAGAR FOR EACH ROW WHEN (NEW.SITUACAO_APROVACAO = 'A')"},
                      EtapaRecusada{"xml", "BEFORE UPDATE ON NOVRA_MAT.NOTA_ENTRADA FOR EACH ROW WHEN (NEW.ARQUIVO_XML IS NOT NULL)"}),
    [](const ::testing::TestParamInfo<EtapaRecusada> &i) { return std::string(i.param.nome); });

// A CT-e's referenced documents and parameters refused: nothing written, and the file of a CT-e
// folder import still where it was, with no copy in the backup folder; saved, it is moved.
TEST_F(ImportacaoXml310Gravacao, TheCteFolderIsMovedOnlyAfterTheCommit)
{
    QTemporaryDir pastas;
    const QString origem = pastas.filePath(QStringLiteral("entrada")), backup = pastas.filePath(QStringLiteral("backup"));
    QDir().mkpath(origem);
    const QString nome = QStringLiteral("35130511222333000144570010000043211123456789-cte.xml");
    {
        QFile arquivo(QDir(origem).filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes(QStringLiteral("bindings/fixtures/cte200_normal.xml")));
    }
    const auto listagem = [&] {
        QStringList l;
        for (const QString &p : {origem, backup})
            l << QDir(p).entryList(QDir::Files, QDir::Name).join(QLatin1Char(','));
        return l.join(QLatin1Char('|'));
    };
    TF_Dados_XML_Novo *intake = F_Dados_XML_Novo;
    ASSERT_NE(intake, nullptr);
    intake->RGPTIPO->SetItemIndex(1);
    intake->RGTipoImportacao->SetItemIndex(1);
    intake->CaminhoChaveAcesso = origem;
    intake->CaminhoChaveAcessoBackup = backup;
    intake->R = QFileInfo(QDir(origem).filePath(nome));
    intake->sXML = QStringList{fixture("cte200_normal.xml")};
    const QString pastasAntes = listagem();

    const char *gatilhos[] = {"BEFORE INSERT ON NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS FOR EACH ROW", "BEFORE INSERT ON NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE FOR EACH ROW"};
    const auto prepara = [&] {
        Form *f = carrega(fixture("cte200_normal.xml"), QStringLiteral("CTE"), 13);
        componentes(f);
        titulos(f, {{13, 3850.75, QDate(2013, 6, 19), 0}});
        return f;
    };
    int k = 0;
    for (const char *g : gatilhos) {
        SCOPED_TRACE(g);
        const QString gatilho = QStringLiteral("NOVRA_MAT.TESTE_RECUSA_%1").arg(++k);
        database.administer({QStringLiteral("CREATE TRIGGER ") + gatilho + QLatin1Char(' ') + QString::fromLatin1(g)
                             + QStringLiteral(" BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
        Form *f = prepara();
        const QString antes = dump();
        const QString erro = grava(f);
        EXPECT_TRUE(erro.startsWith(kFalhou) && erro.contains(QStringLiteral("origem"), Qt::CaseInsensitive)) << erro.toStdString();
        EXPECT_EQ(dump(), antes);
        EXPECT_EQ(listagem(), pastasAntes);
        database.administer({QStringLiteral("DROP TRIGGER ") + gatilho});
    }
    Form *f = prepara();
    ASSERT_EQ(gravaEFecha(f), QString());
    EXPECT_EQ(listagem(), QStringLiteral("|") + nome);
    QFile movido(QDir(backup).filePath(nome));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), bytes(QStringLiteral("bindings/fixtures/cte200_normal.xml")));
}

// A caller's open transaction: a failing save leaves the caller's own uncommitted row and the
// transaction open; a passing one commits nothing of it (the caller's rollback takes the invoice
// too).
TEST_F(ImportacaoXml310Gravacao, ACallersTransactionStaysTheCallers)
{
    TDatabase *db = DataModule_Library->Database1;
    const auto propria = [&] {
        auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 4711"));
        q->Open();
        return q->Fields(0)->AsInteger();
    };
    db->StartTransaction();
    InsereClausulaIn(4711, QStringLiteral("do chamador"));
    Form *f = frigorifico();
    linha(f, 1);
    poe(f->RxMemoryData, "UnidadeMaterial", QStringLiteral("TON"));  // a unit nobody has
    const QString erro = grava(f);
    EXPECT_EQ(erro, kFalhou + QStringLiteral("4567 - Unidade de Medida informada não existe! Por Favor verifique!"));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Nota Entrada"));
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(propria(), 1);
    auto notas = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA"));
    notas->Open();
    EXPECT_EQ(notas->Fields(0)->AsInteger(), 0);

    Form *g = frigorifico();
    ASSERT_EQ(gravaEFecha(g), QString());
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(propria(), 1);
    db->Rollback();
    EXPECT_EQ(propria(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0);
}

// A failure after the commit (the workspace's refresh) is reported as such, with the document's
// number: the invoice is saved once, and a retry of the key is refused.
TEST_F(ImportacaoXml310Gravacao, AFailureAfterTheCommitIsReportedAsSuch)
{
    Form *f = frigorifico();
    ws->falha = true;
    const QString erro = grava(f);
    EXPECT_EQ(erro, QStringLiteral("Documento 4567 gravado, mas a importação não foi concluída!\r\rFalha ao atualizar a lista de notas"));
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR").toInt(), 3);
    EXPECT_FALSE(f->pnlGerandoNota->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ws->falha = false;
    EXPECT_EQ(grava(f), QStringLiteral("Operation aborted"));
    EXPECT_TRUE(dialogs->shown.back().text.startsWith(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema")));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
}

// Interactive: "Aguarde, criando nota!" and the wait cursor while the new note is shown in the
// workspace, both gone before the outcome's box and after a failure; unattended, neither.
TEST_F(ImportacaoXml310Gravacao, ProgressWhileTheSaveWorks)
{
    Form *f = frigorifico();
    bool painel = false, cursor = false;
    ws->aoMostrar = [&] {
        painel = f->pnlGerandoNota->isVisible() || f->pnlGerandoNota->isVisibleTo(f);
        cursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    ASSERT_EQ(gravaEFecha(f), QString());
    EXPECT_TRUE(painel);
    EXPECT_TRUE(cursor);
    EXPECT_FALSE(f->pnlGerandoNota->isVisibleTo(f));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const auto rotulos = f->pnlGerandoNota->findChildren<QLabel *>();
    ASSERT_FALSE(rotulos.isEmpty());
    EXPECT_EQ(rotulos.front()->text(), QStringLiteral("Aguarde, criando nota!"));

    ws->aoMostrar = nullptr;
    QString xml = fixture("nfe310_frigorifico.xml");
    xml.replace(kChave.right(14), QStringLiteral("45671456789019"));
    Form *g = frigorifico(xml);
    host("DELETE FROM NOVRA_MAT.ESTOQUE WHERE CODIGO_MATERIAL = 502");
    EXPECT_TRUE(grava(g).startsWith(kFalhou + QStringLiteral("ATENÇÃO: O almoxarifado 1 não está permitido para o material/produto 502!")));
    EXPECT_FALSE(g->pnlGerandoNota->isVisibleTo(g));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
