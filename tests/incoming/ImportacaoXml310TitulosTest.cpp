// The NF-e 3.10 / CT-e 2.00 import form's payables at the category: Transfrio's CT-e 2.00 gives
// its titles from the carrier's freight rules (locked) or from the document's bill; titles added
// and deleted by hand on a CT-e only; a title's supplier checked against the register.
#include "ModuleFixture.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

QString arquivo(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Titulo {
    double valor;
    QString numero, vencimento;
    int sequencial, aprovado;
    bool operator==(const Titulo &o) const
    {
        return std::fabs(valor - o.valor) < 1e-9 && numero == o.numero && vencimento == o.vencimento && sequencial == o.sequencial && aprovado == o.aprovado;
    }
};
void PrintTo(const Titulo &t, std::ostream *os)
{
    *os << t.valor << " " << t.numero.toStdString() << " " << t.vencimento.toStdString() << " seq " << t.sequencial << " aprov " << t.aprovado;
}

class ImportacaoXml310Titulos : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (14, 'Frete Rapido', '22333444000155')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE) VALUES (8, 'Frete', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE) VALUES (9, 'Outras', 1, 0)",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, ID_TRANSP_PARAMETROS_REGRAS, "
                 "CRITERIO_APROVACAO_PARCELAS) VALUES (7, 'Transfrio Transportes', 103, 40, 'S')",
             })
            host(QString::fromUtf8(sql));
        if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
            host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)");
        host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        setDialogsService(nullptr);
        ModuleFixture::TearDown();
    }
    // Loaded as the intake does it, the entry date typed, then the category confirmed.
    Form *carrega(const QString &xml, const char *categoria, const char *especie = "CTE", double fornecedor = 13)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->nEspecie = QString::fromLatin1(especie);
        f->nNF = QStringLiteral("4321");
        f->codigo_fornecedor = fornecedor;
        f->CarregaTextoXML(xml);
        f->ExecutaWS(f->nEspecie);
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(QStringLiteral("20/05/2013"));
        categoria_(f, categoria);
        return f;
    }
    static void categoria_(Form *f, const char *categoria)
    {
        f->edt_CategoriaEntrada->setText(QString::fromLatin1(categoria));
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    }
    static QString frete(const char *total)
    {
        QString xml = arquivo("cte200_normal.xml");
        xml.replace(QStringLiteral("<vTPrest>3850.75</vTPrest>"), QStringLiteral("<vTPrest>") + QString::fromLatin1(total) + QStringLiteral("</vTPrest>"));
        return xml;
    }
    static std::vector<Titulo> titulos(Form *f)
    {
        std::vector<Titulo> out;
        TDataSet *t = f->RxMTitulos;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back({t->FieldByName("Valor")->AsFloat(), t->FieldByName("NumeroDuplicata")->AsString(),
                           t->FieldByName("DataVencimento")->AsDateTime().date().toString("dd/MM/yyyy"), t->FieldByName("Sequencial")->AsInteger(),
                           t->FieldByName("Aprovado")->AsInteger()});
        return out;
    }
    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// The carrier's rules over the CT-e's total (issued 20/05/2013): each share in cents, halves away
// from zero, the last the remainder; the first of several approved whatever the carrier's
// criterion (the regeneration does not read it).
TEST_F(ImportacaoXml310Titulos, TheCarriersRulesGiveTheInstalmentsAtTheCategory)
{
    const auto cents = [](double v) { return std::floor(v * 100 + 0.5) / 100; };
    const struct {
        const char *caso;
        std::vector<std::tuple<int, double, int>> regras;
        const char *criterio;
        const char *total;
        std::vector<Titulo> esperados;
    } casos[] = {
        {"40/60 % of 100.01", {{1, 40, 30}, {2, 60, 60}}, "S", "100.01",
         {{cents(100.01 * 0.40), "4321", "19/06/2013", 0, 1}, {100.01 - cents(100.01 * 0.40), "4321", "19/07/2013", 1, 0}}},
        {"three of 33.33 % on 100.00 under S", {{1, 33.33, 10}, {2, 33.33, 20}, {3, 33.33, 30}}, "S", "100.00",
         {{33.33, "4321", "30/05/2013", 0, 1}, {33.33, "4321", "09/06/2013", 1, 0}, {100.00 - 33.33 - 33.33, "4321", "19/06/2013", 2, 0}}},
        {"the same under T: the first approved all the same", {{1, 33.33, 10}, {2, 33.33, 20}, {3, 33.33, 30}}, "T", "100.00",
         {{33.33, "4321", "30/05/2013", 0, 1}, {33.33, "4321", "09/06/2013", 1, 0}, {100.00 - 33.33 - 33.33, "4321", "19/06/2013", 2, 0}}},
        {"a single rule: the whole total, not approved", {{1, 100, 15}}, "S", "250.50", {{250.50, "4321", "04/06/2013", 0, 0}}},
        {"no instalment rows: the whole total on the issue date", {}, "S", "250.50", {{250.50, "4321", "20/05/2013", 0, 0}}},
        // A share of 0 adds no row and does not advance the count.
        {"an instalment of 0", {{1, 0, 10}, {2, 100, 20}}, "S", "80.00", {{80.00, "4321", "09/06/2013", 0, 0}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host(QStringLiteral("UPDATE NOVRA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = '%1'").arg(QLatin1String(c.criterio)));
        host("DELETE FROM NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS");
        for (const auto &l : c.regras)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) "
                                "VALUES (40, %1, %2, %3)")
                     .arg(std::get<0>(l))
                     .arg(std::get<1>(l), 0, 'f', 2)
                     .arg(std::get<2>(l)));
        Form *f = carrega(frete(c.total), "8");
        EXPECT_EQ(titulos(f), c.esperados);
        // Locked: no title by hand.
        EXPECT_FALSE(f->sbInserirTitulo->isEnabled());
        EXPECT_FALSE(f->Adiciona1->isEnabled());
        f->sbInserirTituloClick(f->sbInserirTitulo);
        EXPECT_EQ(f->RxMTitulos->RecordCount(), int(c.esperados.size()));
        f->RxMTitulos->First();
        EXPECT_EQ(f->RxMTitulos->FieldByName("RazaoSocial")->AsString(), QStringLiteral("Transfrio Transportes"));
    }
}

// Without automatic freight: the bill element by element, the fat and each element after it, all
// on the CT-e's number (4321) and issue date (20/05/2013), counted from 0: the fixture's fat
// (vOrig 3850.75) and its two dup (no vOrig, so no value for the clerk to fill in); titles added
// and deleted by hand; confirming the category again discards what was added.
TEST_F(ImportacaoXml310Titulos, TheDocumentsBillAndTitlesByHandOnACte)
{
    Form *f = carrega(arquivo("cte200_normal.xml"), "9");
    EXPECT_EQ(titulos(f), (std::vector<Titulo>{{3850.75, "4321", "20/05/2013", 0, 0}, {0, "4321", "20/05/2013", 1, 0}, {0, "4321", "20/05/2013", 2, 0}}));
    const auto semValor = [](Form *f) {
        QList<bool> out;
        for (f->RxMTitulos->First(); !f->RxMTitulos->Eof(); f->RxMTitulos->Next())
            out << f->RxMTitulos->FieldByName("Valor")->IsNull();
        return out;
    };
    EXPECT_EQ(semValor(f), (QList<bool>{false, true, true}));
    f->RxMTitulos->First();
    EXPECT_EQ(f->RxMTitulos->FieldByName("Fornecedor")->AsFloat(), 13);
    EXPECT_EQ(f->RxMTitulos->FieldByName("RazaoSocial")->AsString(), QStringLiteral("Transfrio Transportes"));  // the rules query's carrier
    // Elements after the fat whatever their names, comments and text between them skipped.
    QString outros = arquivo("cte200_normal.xml");
    outros.replace(QStringLiteral("</fat>"), QStringLiteral("</fat><!-- parcelas --><extra><vOrig>10.50</vOrig></extra>"));
    EXPECT_EQ(titulos(carrega(outros, "9")),
              (std::vector<Titulo>{{3850.75, "4321", "20/05/2013", 0, 0}, {10.50, "4321", "20/05/2013", 1, 0}, {0, "4321", "20/05/2013", 2, 0},
                                   {0, "4321", "20/05/2013", 3, 0}}));
    EXPECT_TRUE(f->sbInserirTitulo->isEnabled());
    f->sbInserirTituloClick(f->sbInserirTitulo);
    ASSERT_EQ(f->RxMTitulos->RecordCount(), 4);
    TDataSet *t = f->RxMTitulos;
    EXPECT_EQ(t->FieldByName("NumeroDuplicata")->AsString(), QStringLiteral("0"));
    EXPECT_EQ(t->FieldByName("Valor")->AsFloat(), 0);
    EXPECT_EQ(t->FieldByName("Fornecedor")->AsFloat(), 13);
    EXPECT_EQ(t->FieldByName("RazaoSocial")->AsString(), f->L_Remetente->Caption());
    EXPECT_EQ(t->FieldByName("DataVencimento")->AsDateTime().date(), QDate(2013, 5, 20));
    // Another supplier for it by the search, then deleted.
    f->OnPesquisa = [](const QString &, int, int, int) { return QVariant(14); };
    f->cxGrid2DBTableView1FornedeorPropertiesButtonClick(f->cxGrid2);
    EXPECT_EQ(t->FieldByName("RazaoSocial")->AsString(), QStringLiteral("Frete Rapido"));
    if (t->State() != TDataSetState::dsBrowse)
        t->Post();
    f->sbExcluirTituloClick(f->sbExcluirTitulo);
    EXPECT_EQ(t->RecordCount(), 3);
    // Added again, then the category confirmed again: generated anew.
    f->sbInserirTituloClick(f->sbInserirTitulo);
    categoria_(f, "9");
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(semValor(f), (QList<bool>{false, true, true}));

    // A bill without dup: one title of the fat's value; a fat without vOrig: one title without value;
    // a bill without fat, or no bill: none.
    const auto soFat = [](const QString &fat) {
        QString xml = arquivo("cte200_normal.xml");
        xml.replace(QRegularExpression(QStringLiteral("<fat>.*</cobr>"), QRegularExpression::DotMatchesEverythingOption), fat + QStringLiteral("</cobr>"));
        return xml;
    };
    EXPECT_EQ(titulos(carrega(soFat(QStringLiteral("<fat><nFat>1</nFat><vOrig>3850.75</vOrig></fat>")), "9")),
              (std::vector<Titulo>{{3850.75, "4321", "20/05/2013", 0, 0}}));
    Form *g = carrega(soFat(QStringLiteral("<fat><nFat>1</nFat></fat>")), "9");
    EXPECT_EQ(semValor(g), (QList<bool>{true}));
    EXPECT_TRUE(titulos(carrega(soFat(QStringLiteral("<dup><nDup>1</nDup><dVenc>2013-06-19</dVenc><vDup>10.00</vDup></dup>")), "9")).empty());
    QString semCobr = arquivo("cte200_normal.xml");
    semCobr.replace(QRegularExpression(QStringLiteral("<cobr>.*</cobr>"), QRegularExpression::DotMatchesEverythingOption), QString());
    EXPECT_TRUE(titulos(carrega(semCobr, "9")).empty());
}

// An NF-e's titles are the load's: the category and the buttons leave them; a supplier not in the
// register is refused with its box.
TEST_F(ImportacaoXml310Titulos, AnNfesTitlesStayAndAnUnknownSupplierIsRefused)
{
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Pantanal', '12.345.678/0001-95', 'MS', 1)");
    host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (10, 'Frigorifico Pantanal Ltda', 100, '12345678000195')");
    Form *f = carrega(arquivo("nfe310_frigorifico.xml"), "9", "NFE", 10);
    const std::vector<Titulo> carregados = titulos(f);
    ASSERT_FALSE(carregados.empty());
    f->sbInserirTituloClick(f->sbInserirTitulo);
    f->RxMTitulos->First();
    f->sbExcluirTituloClick(f->sbExcluirTitulo);
    EXPECT_EQ(titulos(f), carregados);
    TDataSet *t = f->RxMTitulos;
    t->First();
    t->Edit();
    EXPECT_EQ(erro([&] { t->FieldByName("Fornecedor")->SetAsFloat(999); }), QStringLiteral("Operation aborted"));
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("4321 - Fornecedor não existe!"));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Títulos"));
}

}  // namespace
