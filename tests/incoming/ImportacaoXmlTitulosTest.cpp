// The import form's payables: the CT-e's titles rebuilt at each category confirmation (carrier's
// rules or the bill), the rows added by hand, the advance rows, and the advance picker
// "Titulo Adiantamento" over the form's own advance query.
#include "ChaveAcessoCasos.h"
#include "ManagerEdocSimulator.h"
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using Picker = TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;

QString fixture(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Transfrio's CT-e 4.00 (number 98765, issued 18/03/2024, total 2001.10; its bill is fat 2001.10
// and two dup of 1000.00), with its total or its bill replaced when given.
QByteArray cte(const QString &total = QString(), const QString *cobr = nullptr)
{
    QString xml = fixture("cte400_normal.xml");
    if (!total.isEmpty())
        xml.replace(QStringLiteral("<vTPrest>2001.10</vTPrest>"), QStringLiteral("<vTPrest>") + total + QStringLiteral("</vTPrest>"));
    if (cobr) {
        const int a = xml.indexOf(QStringLiteral("<cobr>")), b = xml.indexOf(QStringLiteral("</cobr>"));
        xml.replace(a, b - a + 7, *cobr);
    }
    return chaves::comDigitoNoId(xml).toUtf8();
}

struct Titulo {
    double fornecedor, valor;
    QString nome, numero, vencimento;
    int sequencial, aprovado, adiantamento;
    bool operator==(const Titulo &o) const
    {
        return fornecedor == o.fornecedor && std::abs(valor - o.valor) < 0.001 && nome == o.nome && numero == o.numero && vencimento == o.vencimento
               && sequencial == o.sequencial && aprovado == o.aprovado && adiantamento == o.adiantamento;
    }
};
std::ostream &operator<<(std::ostream &os, const Titulo &t)
{
    return os << "{" << t.fornecedor << " " << t.valor << " " << t.nome.toStdString() << " " << t.numero.toStdString() << " "
              << t.vencimento.toStdString() << " seq " << t.sequencial << " apr " << t.aprovado << " adt " << t.adiantamento << "}";
}

std::vector<Titulo> titulos(Form *f)
{
    std::vector<Titulo> out;
    TDataSet *t = f->RxMTitulos;
    for (t->First(); !t->Eof(); t->Next())
        out.push_back({t->FieldByName("Fornecedor")->AsFloat(), t->FieldByName("Valor")->AsFloat(), t->FieldByName("RazaoSocial")->AsString(),
                       t->FieldByName("NumeroDuplicata")->AsString(), t->FieldByName("DataVencimento")->AsDateTime().date().toString("dd/MM/yyyy"),
                       t->FieldByName("Sequencial")->AsInteger(), t->FieldByName("Aprovado")->AsInteger(), t->FieldByName("Adiantamento")->AsInteger()});
    return out;
}

// Emission 18/03/2024 plus days, as dd/mm/yyyy.
QString emissaoMais(int dias) { return QDate(2024, 3, 18).addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

class ImportacaoXmlTitulos : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Modelo', '12.345.678/0001-95', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (10, 'Frigorifico Modelo Ltda', 100, '12345678000195')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 // The carrier's establishment in another state: its advances are the family's.
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ) VALUES (14, 'Transfrio MT', '11222333000225', '11222333000144')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (1, 'Compra')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE) VALUES (8, 'Frete', 1, 1)",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, ID_TRANSP_PARAMETROS_REGRAS) "
                 "VALUES (7, 'Transfrio Transportes', 103, 40)",
             })
            host(QString::fromUtf8(sql));
        if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
            host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)");
        host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
        ImportacaoAutomatica = false;
        NotaImportadaXML = false;
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        TipoDocumento.clear();
        ModuleFixture::TearDown();
    }
    Form *carrega(const QByteArray &xml, const QString &especie)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
        f->CarregaTextoXML(QString::fromUtf8(xml));
        f->ExecutaWS(especie);
        f->CodigoEmpresa = 1;
        f->nEspecie = especie;
        f->CarregaDadosNotaFiscal();
        return f;
    }
    static void categoria(Form *f, const QString &texto)
    {
        f->edt_CategoriaEntrada->setText(texto);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    }
    void regras(const std::vector<double> &percentuais, const char *criterio)
    {
        host("DELETE FROM NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS");
        host(criterio ? QStringLiteral("UPDATE NOVRA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = '%1'").arg(QLatin1String(criterio))
                      : QStringLiteral("UPDATE NOVRA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = NULL"));
        for (size_t i = 0; i < percentuais.size(); ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) "
                                "VALUES (40, %1, %2, %3)")
                     .arg(i + 1)
                     .arg(percentuais[i], 0, 'f', 2)
                     .arg(int(i + 1) * 30));
    }
    // An advance title of the carrier (supplier 13 unless given), settled unless told.
    void adiantamento(int seq, double valor, bool liquidado = true, const char *aprovacao = "A", int fornecedor = 13, const char *vencimento = "10/03/2024")
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, ORIGEM, VALOR, "
                            "DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (%1, 1, %5, 'AD-%1', 'A', %2, TO_DATE('%6', 'DD/MM/YYYY'), '%3', %4)")
                 .arg(seq)
                 .arg(valor, 0, 'f', 2)
                 .arg(QLatin1String(aprovacao))
                 .arg(liquidado ? QStringLiteral("TO_DATE('11/03/2024', 'DD/MM/YYYY')") : QStringLiteral("NULL"))
                 .arg(fornecedor)
                 .arg(QLatin1String(vencimento)));
    }
    std::vector<QPointer<Form>> forms;
};

// ---- Regeneration at the category exit -------------------------------------------------------

// The carrier's rules on a freight category: each instalment its share rounded to cents (halves
// away from zero), the last the remainder; due on the emission date plus the rule's days; the
// first of several approved whatever the carrier's criterion (the regeneration does not read it);
// amounts of zero or less give no row.
TEST_F(ImportacaoXmlTitulos, FreightCategoryBuildsTheCarriersInstalments)
{
    const QString nome = QStringLiteral("Transfrio Transportes");
    const struct Caso {
        const char *nome;
        std::vector<double> percentuais;
        const char *criterio;
        const char *total;
        std::vector<Titulo> esperado;
    } casos[] = {
        {"three thirds, criterion S",
         {33.33, 33.33, 33.34},
         "S",
         "100.00",
         {{13, 33.33, nome, "98765", emissaoMais(30), 0, 1, 0}, {13, 33.33, nome, "98765", emissaoMais(60), 1, 0, 0},
          {13, 100.00 - 33.33 - 33.33, nome, "98765", emissaoMais(90), 2, 0, 0}}},
        {"three thirds, no criterion: the first approved all the same",
         {33.33, 33.33, 33.33},
         nullptr,
         "100.00",
         {{13, 33.33, nome, "98765", emissaoMais(30), 0, 1, 0}, {13, 33.33, nome, "98765", emissaoMais(60), 1, 0, 0},
          {13, 33.34, nome, "98765", emissaoMais(90), 2, 0, 0}}},
        // 30 % of 100.05 is 30.015: the half goes up.
        {"half cent rounds up", {30, 70}, "S", "100.05", {{13, 30.02, nome, "98765", emissaoMais(30), 0, 1, 0}, {13, 100.05 - 30.02, nome, "98765", emissaoMais(60), 1, 0, 0}}},
        {"reaching 100 % before the last", {50, 50, 10}, "S", "100.00",
         {{13, 50, nome, "98765", emissaoMais(30), 0, 1, 0}, {13, 50, nome, "98765", emissaoMais(60), 1, 0, 0}}},
        {"single instalment", {40}, "S", "100.00", {{13, 100, nome, "98765", emissaoMais(30), 0, 0, 0}}},
        // The rule set has no rows: one title of the whole total on the emission date.
        {"no rule rows", {}, "S", "100.00", {{13, 100, nome, "98765", emissaoMais(0), 0, 0, 0}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        regras(c.percentuais, c.criterio);
        Form *f = carrega(cte(QString::fromLatin1(c.total)), QStringLiteral("CTE"));
        categoria(f, QStringLiteral("8"));
        EXPECT_EQ(titulos(f), c.esperado);
        // The rules make the titles: no hand insert, delete or edit.
        EXPECT_FALSE(f->sbInserirTitulo->isEnabled());
        EXPECT_FALSE(f->sbExcluirTitulo->isEnabled());
        EXPECT_TRUE(f->cxGrid2->ReadOnly());
        const int antes = f->RxMTitulos->RecordCount();
        f->Adiciona1->Click();
        f->sbInserirTituloClick(f->sbInserirTitulo);
        EXPECT_EQ(f->RxMTitulos->RecordCount(), antes);
    }
}

// Where the rules do not apply the rows are the bill's, as the load reads it: one per dup, else
// the fat's value on the emission date; no bill, no row. Advances linked before are dropped.
TEST_F(ImportacaoXmlTitulos, OtherCategoriesTakeTheBillAndDropTheAdvances)
{
    regras({30, 70}, "S");
    const QString nome = QStringLiteral("Transfrio Transportes");
    adiantamento(70, 300);
    dialogs->expect(IDYES);
    Form *f = carrega(cte(), QStringLiteral("CTE"));
    ASSERT_EQ(titulos(f).front().adiantamento, 1);
    categoria(f, QStringLiteral("1"));
    EXPECT_EQ(titulos(f), (std::vector<Titulo>{{13, 1000, nome, "001", "17/04/2024", 0, 0, 0}, {13, 1000, nome, "002", "17/05/2024", 1, 0, 0}}));
    EXPECT_TRUE(f->sbInserirTitulo->isEnabled());
    EXPECT_FALSE(f->cxGrid2->ReadOnly());

    host("DELETE FROM NOVRA_FIN.TITULO_PAGAR");
    const QString soFat = QStringLiteral("<cobr><fat><nFat>98765</nFat><vOrig>2001.10</vOrig></fat></cobr>");
    f = carrega(cte(QString(), &soFat), QStringLiteral("CTE"));
    categoria(f, QStringLiteral("1"));
    EXPECT_EQ(titulos(f), (std::vector<Titulo>{{13, 2001.10, nome, "98765", "18/03/2024", 0, 0, 0}}));

    const QString semCobr;
    f = carrega(cte(QString(), &semCobr), QStringLiteral("CTE"));
    categoria(f, QStringLiteral("1"));
    EXPECT_TRUE(titulos(f).empty());

    // The configuration flag off: a freight category takes the bill too.
    host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_FECHAMENTO_FIN_FRETE = 0");
    f = carrega(cte(), QStringLiteral("CTE"));
    categoria(f, QStringLiteral("8"));
    EXPECT_EQ(titulos(f).size(), 2u);
}

// An NF-e's payables are the document's: the category leaves them, and the hand buttons do nothing.
TEST_F(ImportacaoXmlTitulos, AnNfesTitlesAreUntouched)
{
    Form *f = carrega(chaves::comDigitoNoId(fixture("nfe400_frigorifico.xml")).toUtf8(), QStringLiteral("NFE"));
    const std::vector<Titulo> antes = titulos(f);
    categoria(f, QStringLiteral("8"));
    EXPECT_EQ(titulos(f), antes);
    f->sbInserirTituloClick(f->sbInserirTitulo);
    EXPECT_EQ(titulos(f), antes);
    if (!antes.empty()) {
        f->sbExcluirTituloClick(f->sbExcluirTitulo);
        EXPECT_EQ(titulos(f), antes);
    }
    EXPECT_FALSE(f->pTituloPagar->isVisibleTo(f));
}

// ---- The grid ----------------------------------------------------------------------------------

// A CT-e row added by hand ("0", the emission date, the issuer and the sender's name) and deleted
// without asking; the supplier typed or searched brings its name, an unknown one is refused.
TEST_F(ImportacaoXmlTitulos, HandRowsAndTheSupplierColumn)
{
    Form *f = carrega(cte(), QStringLiteral("CTE"));
    categoria(f, QStringLiteral("1"));
    const int antes = f->RxMTitulos->RecordCount();
    f->sbInserirTituloClick(f->sbInserirTitulo);
    ASSERT_EQ(f->RxMTitulos->RecordCount(), antes + 1);
    f->RxMTitulos->Last();
    EXPECT_EQ(titulos(f).back(), (Titulo{13, 0, f->L_Remetente->Caption(), "0", "18/03/2024", 0, 0, 0}));
    EXPECT_FALSE(f->L_Remetente->Caption().isEmpty());

    // The search of all suppliers puts the code chosen; its name follows.
    QString pedido;
    f->OnPesquisa = [&](const QString &sql, int, int, int) {
        pedido = sql;
        return QVariant(14);
    };
    f->RxMTitulos->Last();
    f->PesquisaFornecedorTitulo();
    EXPECT_TRUE(pedido.contains(QStringLiteral("FROM NOVRA_MAT.FORNECEDOR")));
    if (f->RxMTitulos->State() != TDataSetState::dsBrowse)
        f->RxMTitulos->Post();
    EXPECT_EQ(titulos(f).back().nome, QStringLiteral("Transfrio MT"));
    EXPECT_EQ(titulos(f).back().fornecedor, 14);

    f->RxMTitulos->Edit();
    EXPECT_EQ(ErroDoPasso([&] { f->RxMTitulos->FieldByName("Fornecedor")->SetAsFloat(999); }), QStringLiteral("Fornecedor não existe!"));
    EXPECT_EQ(f->RxMTitulos->FieldByName("RazaoSocial")->AsString(), QStringLiteral("Transfrio MT"));
    f->RxMTitulos->Cancel();

    f->RxMTitulos->Last();
    f->Exclui1->Click();
    EXPECT_EQ(f->RxMTitulos->RecordCount(), antes);
}

// An advance row links a title that exists: none of its cells is editable and it is drawn blue;
// the other rows stay editable in the default colour.
TEST_F(ImportacaoXmlTitulos, AdvanceRowsAreReadOnlyAndBlue)
{
    adiantamento(70, 300);
    dialogs->expect(IDYES);
    Form *f = carrega(cte(), QStringLiteral("CTE"));
    auto *m = f->cxGrid2->model();
    ASSERT_GE(m->rowCount(), 2);
    int adiantamentos = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        const bool adt = f->RxMTitulos->rowValue(r, f->RxMTitulos->FieldByName("Adiantamento")->Index()).toInt() == 1;
        adiantamentos += adt;
        for (int c = 0; c < m->columnCount(); ++c)
            if (f->cxGrid2->Columns[size_t(c)].FieldName != QLatin1String("AdiantamentoDescricao"))
                EXPECT_EQ(bool(m->flags(m->index(r, c)) & Qt::ItemIsEditable), !adt) << r << "," << c;
        const QVariant cor = m->data(m->index(r, 1), Qt::ForegroundRole);
        EXPECT_EQ(cor.isValid() && cor.value<QColor>() == QColor(Qt::blue), adt) << r;
    }
    EXPECT_EQ(adiantamentos, 1);
}

// ---- The picker ----------------------------------------------------------------------------------

class ImportacaoXmlAdiantamentos : public ImportacaoXmlTitulos {
protected:
    // A CT-e (total 2001.10) loaded with the question answered No: the advance query stays open.
    Form *carregaSemAdiantamento(const QString &total = QString())
    {
        dialogs->expect(IDNO);
        return carrega(cte(total), QStringLiteral("CTE"));
    }
    Picker *picker(Form *f)
    {
        auto *p = CreateForm<Picker>(f, f);
        p->rVALOR_TOTAL = f->nValotTotalNF;
        p->FormShow();
        return p;
    }
    static void seleciona(Picker *p, std::initializer_list<int> linhas)
    {
        p->DBGrid1->clearSelection();
        for (int r : linhas)
            p->DBGrid1->selectionModel()->select(p->DBGrid1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString chave1() { return hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO")); }
    static QString listados(Form *f)
    {
        QStringList out;
        TQuery *q = f->Q_Titulo_Adiantamento;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
        return out.join(QLatin1Char(','));
    }
};

// Two or more advances open the picker with the document total, modally.
TEST_F(ImportacaoXmlAdiantamentos, TwoAdvancesOpenThePickerWithTheTotal)
{
    adiantamento(70, 300);
    adiantamento(71, 200);
    ScopedModal modal;
    QString titulo;
    double total = -1;
    modal->expect([&](TForm *shown) {
        auto *p = dynamic_cast<Picker *>(shown);
        titulo = shown->Caption();
        total = p ? p->rVALOR_TOTAL : -2;
        return mrCancel;
    });
    dialogs->expect(IDYES);
    carrega(cte(), QStringLiteral("CTE"));
    EXPECT_EQ(titulo, QStringLiteral("Titulo Adiantamento"));
    EXPECT_DOUBLE_EQ(total, 2001.10);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3, nullptr);
}

// The checks of "Adiciona no Vencimento": nothing selected; several selected against a zero total
// or above it; one selected is never compared and gets at most the total.
TEST_F(ImportacaoXmlAdiantamentos, SelectionChecks)
{
    adiantamento(70, 1500);
    adiantamento(71, 600, true, "N", 14, "20/03/2024");
    Form *f = carregaSemAdiantamento();
    std::unique_ptr<Picker> p(picker(f));
    ASSERT_EQ(f->Q_Titulo_Adiantamento->RecordCount(), 2);

    const size_t vistos = dialogs->shown.size();
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));

    // 1500 + 600 = 2100 > 2001.10.
    seleciona(p.get(), {0, 1});
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"));
    EXPECT_EQ(dialogs->shown.size(), vistos + 2);
    EXPECT_DOUBLE_EQ(p->SomaTitulosSelecionados(), 2100);
    const int linhas = f->RxMTitulos->RecordCount();

    // A document of total zero: the list holds only open values above zero, so several rows always
    // sum above it.
    p->rVALOR_TOTAL = 0;
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"));
    EXPECT_EQ(dialogs->shown.size(), vistos + 3);
    EXPECT_EQ(f->RxMTitulos->RecordCount(), linhas);

    // One row above the total: no box, the row gets the total.
    p->rVALOR_TOTAL = 1000;
    seleciona(p.get(), {0});
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    EXPECT_EQ(dialogs->shown.size(), vistos + 3);
    const std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(int(t.size()), linhas + 1);
    EXPECT_EQ(t.back(), (Titulo{13, 1000, "Transfrio Logistica", "AD-70", "10/03/2024", 70, 1, 1}));
}

// Linking: each selected settled advance becomes a row (its own supplier and name, approval,
// due date, open value) and goes to hand-over key 1, so the reopened list leaves it out; an
// advance already in the grid adds nothing; an unsettled one stops the walk with its box, the
// rows appended before it staying and key 1 holding only those.
TEST_F(ImportacaoXmlAdiantamentos, LinkingAdvances)
{
    adiantamento(70, 300, true, "A", 13, "05/03/2024");
    adiantamento(71, 200, true, "N", 14, "06/03/2024");
    adiantamento(72, 100, false, "A", 13, "07/03/2024");
    adiantamento(73, 50, true, "A", 13, "08/03/2024");
    // 70 partly paid through another invoice: 120 stays open.
    host("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (9, 70, 180)");
    Form *f = carregaSemAdiantamento();
    std::unique_ptr<Picker> p(picker(f));
    ASSERT_EQ(listados(f), QStringLiteral("70,71,72,73"));
    const int doc = f->RxMTitulos->RecordCount();

    seleciona(p.get(), {0, 1});
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(int(t.size()), doc + 2);
    EXPECT_EQ(t[size_t(doc)], (Titulo{13, 300 - 180, "Transfrio Logistica", "AD-70", "05/03/2024", 70, 1, 1}));
    EXPECT_EQ(t[size_t(doc) + 1], (Titulo{14, 200, "Transfrio MT", "AD-71", "06/03/2024", 71, 0, 1}));
    EXPECT_EQ(chave1(), QStringLiteral("70,71"));
    EXPECT_EQ(listados(f), QStringLiteral("72,73"));
    EXPECT_DOUBLE_EQ(f->TotalAdiantamentos(), 120 + 200);

    // 72 and 73: the walk meets the unsettled 72 first and stops there, adding nothing.
    seleciona(p.get(), {0, 1});
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (AD-72) para poder inclui-lo nos "
                                                  "Vencimentos desta Nota!"));
    EXPECT_EQ(int(titulos(f).size()), doc + 2);
    // Key 1 was cleared by the click and holds nothing of this click.
    EXPECT_EQ(chave1(), QString());
    EXPECT_EQ(listados(f), QStringLiteral("70,71,72,73"));

    // Listed again, 70 is already in the grid and adds nothing; 73 before the unsettled 72 stays.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = TO_DATE('01/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = 73");
    f->Q_Titulo_Adiantamento->Close();
    f->Q_Titulo_Adiantamento->Open();
    ASSERT_EQ(listados(f), QStringLiteral("73,70,71,72"));
    seleciona(p.get(), {0, 1, 3});
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("(AD-72)")));
    t = titulos(f);
    ASSERT_EQ(int(t.size()), doc + 3);
    EXPECT_EQ(t.back().sequencial, 73);
    EXPECT_EQ(chave1(), QStringLiteral("73"));
    EXPECT_EQ(listados(f), QStringLiteral("70,71,72"));

    // A category confirmed again builds the CT-e's rows afresh: the advances leave the grid.
    f->edt_Data->setText(QStringLiteral("20/03/2024"));
    f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_DOUBLE_EQ(f->TotalAdiantamentos(), 0);
}

// The titles grid's footer sums Valor over every row: advances linked, a row by hand while its value
// is typed, and a row deleted.
TEST_F(ImportacaoXmlAdiantamentos, TheFooterSumsTheTitles)
{
    adiantamento(70, 300, true, "A", 13, "05/03/2024");
    adiantamento(71, 200, true, "N", 14, "06/03/2024");
    Form *f = carregaSemAdiantamento();
    while (!f->RxMTitulos->IsEmpty())
        f->sbExcluirTituloClick(f->sbExcluirTitulo);
    EXPECT_EQ(f->lbTotalTitulos->Caption(), QStringLiteral("0,00"));
    std::unique_ptr<Picker> p(picker(f));
    seleciona(p.get(), {0, 1});
    p->btnAdicionaVencimentoClick(p->btnAdicionaVencimento);
    EXPECT_EQ(f->lbTotalTitulos->Caption(), QStringLiteral("500,00"));
    f->sbInserirTituloClick(f->sbInserirTitulo);
    f->RxMTitulos->Edit();
    f->RxMTitulos->FieldByName("Valor")->SetAsFloat(1234.25);
    EXPECT_EQ(f->lbTotalTitulos->Caption(), QStringLiteral("1.734,25"));  // 300 + 200 + 1234.25
    f->RxMTitulos->Post();
    f->RxMTitulos->First();
    f->sbExcluirTituloClick(f->sbExcluirTitulo);
    EXPECT_EQ(f->lbTotalTitulos->Caption(), QStringLiteral("1.434,25"));  // 200 + 1234.25
    EXPECT_DOUBLE_EQ(f->TotalTitulos(), 200 + 1234.25);
}

// A title click sorts the list by that column through the ORDER BY marker.
TEST_F(ImportacaoXmlAdiantamentos, TitleClickSortsTheList)
{
    adiantamento(70, 300, true, "A", 13, "05/03/2024");
    adiantamento(71, 100, true, "A", 13, "06/03/2024");
    adiantamento(72, 200, true, "A", 13, "07/03/2024");
    Form *f = carregaSemAdiantamento();
    std::unique_ptr<Picker> p(picker(f));
    int coluna = -1;
    for (int c = 0; c < p->DBGrid1->ColumnCount(); ++c)
        if (p->DBGrid1->Columns[size_t(c)].FieldName == QLatin1String("VALOR_ABERTO"))
            coluna = c;
    ASSERT_GE(coluna, 0);
    p->DBGrid1->OnTitleClick(p->DBGrid1, coluna);
    EXPECT_EQ(listados(f), QStringLiteral("71,72,70"));
    // The sorted list still leaves out what key 1 holds.
    InsereClausulaIn(1, QVariant(72));
    f->Q_Titulo_Adiantamento->Close();
    f->Q_Titulo_Adiantamento->Open();
    EXPECT_EQ(listados(f), QStringLiteral("71,70"));
}

// ---- The preview ---------------------------------------------------------------------------------

const QString kCnpj = QStringLiteral("98765432000110");
const QString kGrupo = QStringLiteral("Grupo Entrada");

// The workspace's manager connection on the simulator; the file executor records what it opens.
class DanfeImportacao : public ImportacaoXmlTitulos {
protected:
    void SetUp() override
    {
        ImportacaoXmlTitulos::SetUp();
        sim = std::make_unique<ManagerEdocSimulator>();
        const QString senha = randomSecret(12);
        sim->conta(kCnpj, kGrupo, QStringLiteral("recebimento"), senha);
        ws = std::make_unique<TF_Nota_Entrada_Novo>();
        F_Nota_Entrada_Novo = ws.get();
        ParametrosManagerEntrada p;
        p.host = QStringLiteral("127.0.0.1");
        p.porta = QString::number(sim->port());
        p.grupo = kGrupo;
        p.usuario = QStringLiteral("recebimento");
        p.senha = senha;
        p.delimitador = QStringLiteral("|");
        p.cnpj = kCnpj;
        ws->ConexaoManager.Prepara(p);
        ws->ConexaoManager.IdHTTP1.AllowBasicOverHttp = true;
        anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arq) {
            abertos << verbo + QLatin1Char(':') + arq;
            return true;
        });
    }
    void TearDown() override
    {
        DefineExecutorArquivo(anterior);
        for (QPointer<Form> &f : forms)
            delete f.data();
        forms.clear();
        F_Nota_Entrada_Novo = nullptr;
        ws.reset();
        ImportacaoXmlTitulos::TearDown();
    }
    // The document as the intake dialog gives it: bound and loaded, no opener's key set.
    Form *documento(const QByteArray &xml, const QString &especie)
    {
        Form *f = carrega(xml, especie);
        chave = f->ChaveAcessoNFe.startsWith(QLatin1String("NFe")) ? f->ChaveAcessoNFe.mid(3) : f->ChaveAcessoNFe;
        pdf = QDir(DiretorioTemporario()).filePath(chave + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        return f;
    }
    void guarda()
    {
        ManagerEdocSimulator::Documento d;
        d.chave = chave;
        d.situacao = QStringLiteral("AUTORIZADA");
        sim->guardaDocumento(kCnpj, kGrupo, d);
    }
    std::unique_ptr<ManagerEdocSimulator> sim;
    std::unique_ptr<TF_Nota_Entrada_Novo> ws;
    QString chave, pdf;
    QStringList abertos;
    TExecutorArquivo anterior;
};

// "&DANFE" on an NF-e and on a CT-e the manager holds: the bound key's PDF lands in
// <temp>/<key>.pdf and goes to the file executor; the opener's empty key is not used.
TEST_F(DanfeImportacao, ThePreviewOpensTheBoundDocumentsPdf)
{
    const struct {
        const char *caso;
        QByteArray xml;
        const char *especie;
    } casos[] = {{"NF-e", chaves::comDigitoNoId(fixture("nfe400_frigorifico.xml")).toUtf8(), "NFE"}, {"CT-e", cte(), "CTE"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        abertos.clear();
        Form *f = documento(c.xml, QString::fromLatin1(c.especie));
        ASSERT_TRUE(f->nChaveAcesso.isEmpty());
        ASSERT_EQ(chave.size(), 44);
        guarda();
        const size_t vistos = dialogs->shown.size();
        f->btnPreview->click();  // the button as the clerk presses it
        EXPECT_EQ(dialogs->shown.size(), vistos) << dialogs->lastText().toStdString();
        EXPECT_EQ(abertos, QStringList{QStringLiteral("open:") + pdf});
        QFile arq(pdf);
        ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
        EXPECT_TRUE(arq.readAll().startsWith("%PDF"));
        arq.close();
        QFile::remove(pdf);
    }
}

// A key the manager does not hold, a foreign host, a body that is no PDF, a time-out and a closed
// workspace: one error box naming the reason, nothing written or opened.
TEST_F(DanfeImportacao, EveryRefusalIsAnErrorBoxAndWritesNothing)
{
    Form *f = documento(cte(), QStringLiteral("CTE"));
    const struct {
        const char *caso, *motivo;
        std::function<void()> prepara;
    } casos[] = {
        {"not held", "recusou a chave", [] {}},
        {"foreign host", "não pertence ao Manager eDoc", [&] { sim->queueAnswer(200, "http://outro.exemplo:9/ManagerAPIWeb/nfe/pdf?ChaveNota=1"); }},
        {"not a pdf", "não é do tipo esperado",
         [&] {
             sim->queueAnswer(200, (sim->baseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/arquivo")).toUtf8());
             sim->queueAnswer(200, "<html>erro</html>", "text/html");
         }},
        {"time-out", "", [&] {
             ws->ConexaoManager.IdHTTP1.ReadTimeout = 300;
             sim->queueAnswer(200, "atrasada", "text/plain", 3000);
         }},
        {"workspace closed", "A tela de notas de entrada não está aberta.", [&] { F_Nota_Entrada_Novo = nullptr; }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const size_t vistos = dialogs->shown.size();
        c.prepara();
        f->btnPreviewClick(f->btnPreview);
        ASSERT_EQ(dialogs->shown.size(), vistos + 1);
        EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Erro"));
        EXPECT_TRUE(dialogs->shown.back().text.startsWith(QStringLiteral("Não foi possível visualizar o DANFE: "))) << dialogs->lastText().toStdString();
        EXPECT_TRUE(dialogs->shown.back().text.contains(QString::fromUtf8(c.motivo))) << dialogs->lastText().toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(abertos.isEmpty());
    }
}

}  // namespace
