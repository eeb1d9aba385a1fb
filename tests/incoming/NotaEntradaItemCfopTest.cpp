// The item editor's CFOP and ICMS situation and the recomputation of the item's taxes: the CFOP's
// kind against the note's states, its credit base and type, the DIFAL page, the situation's keys,
// and what verifica_situacao writes for the situations, the CIAP credit, the discount box and the
// exemption; the ICMS of the fiscal books' observations, the rules view the editor opens and the
// dialog of the entry rules not found. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "TestSupport.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_MsgRegraNaoLocalizada.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "vcl/cxVerticalGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>

namespace {

class ItemCfop : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES (901, 9001, 'Sal grosso', 'KG', 'E')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra no estado', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2102, 'Compra fora', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('EI', 3102, 'Importação', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1949, 'Outra entrada', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 5102, 'Venda', 'S')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'Isenta', 0, 4)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA) "
                 "VALUES ('010', 'Com ST', 0, 1, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'E', 'Tributada', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) "
                 "VALUES ('50', 'E', 'Com crédito', 1, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (102, 'Alíquota diferenciada')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens para revenda')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (2, 'Insumos')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (3, 'Energia')",
                 // 1102: one base and one type; 2102: two of each (the smallest is taken); 3102 as 1102;
                 // 1949: a type without a base.
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1102)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (102, 2102)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 2102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (3, 2102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (2, 2102)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 3102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 3102)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1949)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 0, 2)",
                 // 100.00 of goods, taxed ICMS at 12 on a base of 100, CFOP 1102.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_TIPO_CREDITO, "
                 "CODIGO_BASE_CREDITO, ICMS, VALOR_ICMS_NFE, BASE_CALCULO_ICMS, VALOR_TOTAL, VALOR_MERCADORIA, VALOR_UNITARIO_ITEM, "
                 "QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, UTILIZACAO) "
                 "VALUES (7001, 700, 9001, 1, 1102, '000', '03', '70', 101, 1, 12, 12, 100, 100, 100, 10, 10, 10, 'KG', 0, 0, 'C')",
             })
            host(QString::fromUtf8(sql));
        editor = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>();
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        editor->LigaItem(detalhe->DS_Item_Entrada);
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
        ASSERT_FALSE(itens()->IsEmpty());
        itens()->Edit();
        editor->Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(1);
        editor->Q_Categoria->Open();
        editor->executaVerificaSituacao = true;
    }
    void TearDown() override
    {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        // The rules view the editor's creation made outlives it, as it does in the program.
        delete F_Nota_Entrada_Detalhe_Item_RegrasImposto;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    // The note's header as the workspace read it, set in memory for the case.
    void cabecalho(std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        if (nota()->State() != TDataSetState::dsEdit)
            nota()->Edit();
        for (const auto &v : valores)
            f(v.first)->SetValue(v.second);
    }
    // The CFOP typed over the one entered with, and the edit left; false when the exit stopped.
    bool digitaCfop(const QVariant &cfop)
    {
        editor->DBEdit18Enter(editor->DBEdit18);
        if (cfop.isNull())
            i("CODIGO_NATUREZA_OPERACAO")->Clear();
        else
            i("CODIGO_NATUREZA_OPERACAO")->SetValue(cfop);
        try {
            editor->DBEdit18Exit(editor->DBEdit18);
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
    // The shown error texts, in order.
    QStringList mensagens()
    {
        QStringList l;
        for (const auto &r : dialogs->shown)
            l << r.text;
        return l;
    }
    void verifica(bool base = false, bool valorImposto = false, bool baseIpi = false, bool valorIpi = false, bool basePis = false, bool baseIss = false,
                  bool valorPis = false, bool valorCofins = false, bool valorIss = false, bool desoneracao = false)
    {
        editor->verifica_situacao(i("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), i("SITUACAO_TRIBUTARIA_IPI")->AsString(), i("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                                  base, valorImposto, baseIpi, valorIpi, basePis, baseIss, valorPis, valorCofins, valorIss, desoneracao);
    }

    TF_Nota_Entrada_Detalhe_Item_Novo *editor = nullptr;
};

const QString kDentro = QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!");
const QString kExterior = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
const QString kFora = QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!");

TEST_F(ItemCfop, TheCfopKindIsCheckedAgainstTheNotesStates)
{
    struct Caso {
        const char *ufEmpresa, *ufParte;
        int frete, cfop;
        QString erro;        // empty: accepted
        const char *nome;    // the description copied, null when none is
    };
    const Caso casos[] = {
        {"SP", "SP", 0, 1102, QString(), "Compra no estado"},
        {"SP", "SP", 0, 2102, kDentro, nullptr},
        {"SP", "SP", 0, 3102, kDentro, nullptr},
        {"SP", "MT", 0, 2102, QString(), "Compra fora"},
        {"SP", "MT", 0, 1102, kFora, nullptr},
        {"SP", "MT", 0, 3102, kFora, nullptr},
        {"SP", "EX", 0, 3102, QString(), "Importação"},
        {"SP", "EX", 0, 2102, kExterior, nullptr},
        {"SP", "EX", 0, 1102, kExterior, nullptr},
        // A freight note takes any entry CFOP and copies no description.
        {"SP", "SP", 1, 2102, QString(), nullptr},
        {"SP", "EX", 1, 1102, QString(), nullptr},
        // Not an entry: the validator's own message.
        {"SP", "SP", 0, 5102, QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! "), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2 frete %3 CFOP %4").arg(QLatin1String(c.ufEmpresa), QLatin1String(c.ufParte)).arg(c.frete).arg(c.cfop).toStdString());
        dialogs->shown.clear();
        cabecalho({{"UF_EMPRESA", QString::fromLatin1(c.ufEmpresa)}, {"UF_CLIENTE_FORNECEDOR", QString::fromLatin1(c.ufParte)}, {"EH_FRETE", c.frete}});
        i("DESCRICAO_NATUREZA_OPERACAO")->Clear();
        if (!c.erro.isEmpty())
            dialogs->expect(IDOK);
        const bool passou = digitaCfop(c.cfop);
        EXPECT_EQ(passou, c.erro.isEmpty());
        EXPECT_EQ(mensagens(), c.erro.isEmpty() ? QStringList() : QStringList{c.erro});
        if (c.nome)
            EXPECT_EQ(i("DESCRICAO_NATUREZA_OPERACAO")->AsString(), QString::fromUtf8(c.nome));
        else
            EXPECT_TRUE(i("DESCRICAO_NATUREZA_OPERACAO")->IsNull());
        // The DIFAL page follows the CFOP's first digit, also after a stop.
        const bool difal = c.cfop / 1000 == 2 || c.cfop / 1000 == 3;
        EXPECT_EQ(editor->TabDIFAL->TabVisible(), difal);
    }
}

TEST_F(ItemCfop, TheCreditBaseAndTypeComeWithTheCfop)
{
    cabecalho({{"UF_EMPRESA", QStringLiteral("SP")}, {"UF_CLIENTE_FORNECEDOR", QStringLiteral("MT")}, {"EH_FRETE", 0}});
    // Another CFOP takes its smallest configured base and type.
    ASSERT_TRUE(digitaCfop(2102));
    EXPECT_EQ(i("CODIGO_BASE_CREDITO")->AsInteger(), 2);
    EXPECT_EQ(i("DESCRICAO_BASE_CREDITO")->AsString(), QStringLiteral("Insumos"));
    EXPECT_EQ(i("CODIGO_TIPO_CREDITO")->AsInteger(), 101);
    EXPECT_EQ(i("DESCRICAO_TIPO_CREDITO")->AsString(), QStringLiteral("Alíquota básica"));
    // The same CFOP again keeps what the user typed.
    i("CODIGO_BASE_CREDITO")->SetValue(3);
    i("CODIGO_TIPO_CREDITO")->SetValue(102);
    ASSERT_TRUE(digitaCfop(2102));
    EXPECT_EQ(i("CODIGO_BASE_CREDITO")->AsInteger(), 3);
    EXPECT_EQ(i("CODIGO_TIPO_CREDITO")->AsInteger(), 102);
    // A CFOP without a base clears the four fields and says so.
    cabecalho({{"UF_CLIENTE_FORNECEDOR", QStringLiteral("SP")}});
    dialogs->expect(IDOK);
    EXPECT_FALSE(digitaCfop(1949));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, "
                                                  "para o CFOP 1949! Por favor, verifique!"));
    for (const char *c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
        EXPECT_TRUE(i(c)->IsNull()) << c;
    // An emptied CFOP stops silently and hides the DIFAL page.
    cabecalho({{"UF_CLIENTE_FORNECEDOR", QStringLiteral("MT")}});
    ASSERT_TRUE(digitaCfop(2102));
    EXPECT_TRUE(editor->TabDIFAL->TabVisible());
    dialogs->shown.clear();
    editor->DBEdit18->setText(QString());
    EXPECT_FALSE(digitaCfop(QVariant()));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(editor->TabDIFAL->TabVisible());
}

TEST_F(ItemCfop, TheIvaInstallationSkipsTheChecksButNotTheUnknownCfop)
{
    configuraNovra("CODIGO_PAIS_EMPRESA", 5860);
    cabecalho({{"UF_EMPRESA", QStringLiteral("SP")}, {"UF_CLIENTE_FORNECEDOR", QStringLiteral("SP")}, {"EH_FRETE", 0}});
    EXPECT_TRUE(digitaCfop(2102));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(i("DESCRICAO_NATUREZA_OPERACAO")->AsString(), QStringLiteral("Compra fora"));
    dialogs->expect(IDOK);
    EXPECT_FALSE(digitaCfop(9999));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("CFOP inexistente !")});
}

TEST_F(ItemCfop, TheSituationTakesOnlyDigitsAndBackspace)
{
    const std::pair<QChar, bool> teclas[] = {{QLatin1Char('0'), true}, {QLatin1Char('9'), true}, {QChar(8), true},
                                             {QLatin1Char('a'), false}, {QLatin1Char('-'), false}, {QLatin1Char(' '), false}};
    for (const auto &t : teclas) {
        QChar k = t.first;
        editor->DBEdit20KeyPress(editor->DBEdit20, k);
        EXPECT_EQ(k, t.second ? t.first : QChar()) << int(t.first.unicode());
    }
}

TEST_F(ItemCfop, F3InTheCfopAndTheSituationPressesTheirSearchButtons)
{
    const std::pair<QWidget *, TSpeedButton *> casos[] = {{editor->DBEdit18, editor->b_cfop}, {editor->DBEdit20, editor->b_STributaria}};
    editor->show();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.first->objectName().toStdString());
        ASSERT_NE(c.second, nullptr);
        int cliques = 0;
        c.second->setEnabled(true);
        c.second->OnClick = [&cliques](QObject *) { ++cliques; };
        pressKey(c.first, Qt::Key_F2);
        EXPECT_EQ(cliques, 0);
        pressKey(c.first, Qt::Key_F3);
        EXPECT_EQ(cliques, 1);
        c.second->setEnabled(false);
        pressKey(c.first, Qt::Key_F3);
        EXPECT_EQ(cliques, 1);
    }
    editor->hide();
}

TEST_F(ItemCfop, AChangeOfSituationRecomputesIcmsWithTheNewType)
{
    struct Caso {
        const char *antes, *depois;
        bool automatico;
        double aliquota, valorIcms;  // after the recomputation
        int creditaAntes, creditaDepois;  // the box "ICMS (-)"
    };
    const Caso casos[] = {
        // Untaxed to taxed: the item's rate stays and the value is 100 x 12% at once.
        {"040", "000", false, 12, 100 * 12 / 100.0, 0, 1},
        // Taxed to untaxed: rate and value go to 0 and the box is unticked.
        {"000", "040", false, 0, 0, 1, 0},
        // Automatic entry taxes: the rules' rate and boxes stay.
        {"000", "040", true, 12, 0, 1, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2%3").arg(QLatin1String(c.antes), QLatin1String(c.depois), c.automatico ? QStringLiteral(" auto") : QString())
                         .toStdString());
        i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QString::fromLatin1(c.antes));
        i("CODIGO_TIPO_TRIBUTACAO")->SetValue(QString::fromLatin1(c.antes) == QLatin1String("000") ? 1 : 4);
        i("ICMS")->SetValue(12);
        i("VALOR_ICMS_NFE")->SetValue(0);
        i("CREDITA_ICMS")->SetValue(c.creditaAntes);
        editor->vImpostoEntradaAutomatico = c.automatico;
        editor->sit_trib_Old = QString::fromLatin1(c.antes);
        i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QString::fromLatin1(c.depois));
        editor->sit_trib_New = QString::fromLatin1(c.depois);
        verifica(false, true);
        EXPECT_DOUBLE_EQ(i("ICMS")->AsFloat(), c.aliquota);
        EXPECT_DOUBLE_EQ(i("VALOR_ICMS_NFE")->AsFloat(), c.valorIcms);
        EXPECT_EQ(i("REDUCAO_ICMS")->AsFloat(), 0);
        EXPECT_EQ(i("CREDITA_ICMS")->AsInteger(), c.creditaDepois);
        EXPECT_EQ(i("CODIGO_TIPO_TRIBUTACAO")->AsInteger(), QString::fromLatin1(c.depois) == QLatin1String("000") ? 1 : 4);
        // The change is acted on once.
        EXPECT_EQ(editor->sit_trib_Old, editor->sit_trib_New);
    }
}

TEST_F(ItemCfop, TheCreditBoxesFollowOnlyAChangedSituation)
{
    for (const char *c : {"CREDITA_ICMS", "CREDITA_ICMS_ST", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS"})
        i(c)->SetValue(0);
    // Unchanged situations leave the boxes as they are.
    editor->sit_trib_Old = editor->sit_trib_New = QStringLiteral("000");
    verifica();
    EXPECT_EQ(i("CREDITA_ICMS")->AsInteger(), 0);
    // ST with credit, taxed IPI and a PIS/COFINS situation into the cost.
    i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("010"));
    i("SITUACAO_TRIBUTARIA_IPI")->SetValue(QStringLiteral("00"));
    i("SITUACAO_TRIBUTARIA_PIS")->SetValue(QStringLiteral("50"));
    editor->sitTribIPIOld = QStringLiteral("03");
    editor->sitTribIPINew = QStringLiteral("00");
    verifica();
    for (const char *c : {"CREDITA_ICMS", "CREDITA_ICMS_ST", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS"})
        EXPECT_EQ(i(c)->AsInteger(), 1) << c;
    EXPECT_EQ(editor->sitTribIPIOld, QStringLiteral("00"));
}

TEST_F(ItemCfop, TheBasesOfIpiPisCofinsAndIssByDiscountAndCiap)
{
    // The note: 100 of goods, 10 of discount and 4 of expenses; the item carries all the goods.
    cabecalho({{"TOTAL_PRODUTOS", 100}, {"VALOR_SERVICO", 0}, {"DESCONTOS", 10}, {"DESPESAS_ACESSORIAS", 4}, {"CREDITO_CIAP", 0}, {"CATEGORIA_NOTA_COMPLEMENTO", 0}});
    detalhe->DBEdtDescontos->setEnabled(true);
    i("VALOR_FRETE")->SetValue(5);
    i("VALOR_IPI")->SetValue(7);
    i("ALIQUOTA_ISS")->SetValue(2);
    struct Caso {
        int ciap;
        bool semDesconto;
        double ipi, pis, iss;
    };
    const Caso casos[] = {
        // Not taxed IPI ('03'): goods + expenses - discount + IPI + freight; PIS: goods + expenses - discount + freight; ISS without freight.
        {0, false, 100 + 4 - 10 + 7 + 5, 100 + 4 - 10 + 5, 100 + 4 - 10},
        // "Não Considerar Desconto": IPI and ISS keep the discount, PIS/COFINS do not.
        {0, true, 100 + 4 + 7 + 5, 100 + 4 - 10 + 5, 100 + 4},
        // CIAP credit: no ICMS step, no shares.
        {1, false, 100 + 7 + 5, 100 + 5, 100},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("ciap %1 sem desconto %2").arg(c.ciap).arg(c.semDesconto).toStdString());
        cabecalho({{"CREDITO_CIAP", c.ciap}});
        i("NAO_CONSIDERA_DESCONTO")->SetValue(c.semDesconto ? 1 : 0);
        i("ICMS")->SetValue(12);
        i("VALOR_ICMS_NFE")->SetValue(99);
        verifica(false, true, true, true, true, true, true, true, true);
        EXPECT_DOUBLE_EQ(i("BASE_CALCULO_IPI")->AsFloat(), c.ipi);
        EXPECT_DOUBLE_EQ(i("BASE_CALCULO_PIS")->AsFloat(), c.pis);
        EXPECT_DOUBLE_EQ(i("BASE_CALCULO_COFINS")->AsFloat(), c.pis);
        EXPECT_DOUBLE_EQ(i("BASE_CALCULO_ISS")->AsFloat(), c.iss);
        EXPECT_DOUBLE_EQ(i("VALOR_ISS")->AsFloat(), c.iss * 2 / 100);
        // CIAP leaves the ICMS value alone; otherwise 12% of the stored base of 100.
        EXPECT_DOUBLE_EQ(i("VALOR_ICMS_NFE")->AsFloat(), c.ciap ? 99 : 100 * 12 / 100.0);
        if (!c.ciap)
            EXPECT_DOUBLE_EQ(i("DESCONTO_NOTA")->AsFloat(), 10);  // 10 x 100 / 100
        // PIS/COFINS of type 2: both rates and values 0.
        EXPECT_EQ(i("ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), 0);
        EXPECT_EQ(i("VALOR_COFINS_NFE")->AsFloat(), 0);
        EXPECT_EQ(i("IPI")->AsFloat(), 0);
        EXPECT_EQ(i("VALOR_IPI_NFE")->AsFloat(), 0);
    }
}

TEST_F(ItemCfop, TheExemptionOfASpecialRegimeAndTheClosedNote)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    editor->Q_Categoria->Close();
    editor->Q_Categoria->Open();
    cabecalho({{"CREDITO_CIAP", 1}});
    i("BASE_CALCULO_ICMS")->SetValue(100);
    i("ICMS")->SetValue(12);
    i("ALIQUOTA_DESONERACAO")->SetValue(50);
    verifica(false, false, false, false, false, false, false, false, false, true);
    // 12 of ICMS on 100, half of it relieved.
    EXPECT_DOUBLE_EQ(i("VALOR_ICMS_NFE")->AsFloat(), 6.00);
    EXPECT_DOUBLE_EQ(i("VALOR_DESONERACAO")->AsFloat(), 6.00);
    // No rate: a relieved value left goes to 0.
    i("ALIQUOTA_DESONERACAO")->SetValue(0);
    verifica(false, false, false, false, false, false, false, false, false, true);
    EXPECT_EQ(i("VALOR_DESONERACAO")->AsFloat(), 0);
    // A closed note: nothing is written.
    cabecalho({{"SITUACAO", QStringLiteral("F")}});
    i("ALIQUOTA_DESONERACAO")->SetValue(50);
    i("BASE_CALCULO_IPI")->SetValue(1);
    verifica(false, false, true, false, false, false, false, false, false, true);
    EXPECT_EQ(i("VALOR_DESONERACAO")->AsFloat(), 0);
    EXPECT_EQ(i("BASE_CALCULO_IPI")->AsFloat(), 1);
}

// ---- The ICMS of the fiscal books' observations -----------------------------------------------

TEST_F(ItemCfop, TheBookObservationSituationBringsItsDescriptionAndTheBoxLocksItsEdits)
{
    ScopedModal modal;
    const bool pesquisaPropria = !F_PesquisaGlobal2;
    if (pesquisaPropria)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(nullptr);
    // Typed and left: the situation's description, empty for an unknown one, cleared with the edit.
    const std::pair<QVariant, QVariant> casos[] = {
        {QStringLiteral("040"), QStringLiteral("Isenta")}, {QStringLiteral("999"), QVariant()}, {QVariant(), QVariant()}};
    for (const auto &c : casos) {
        i("DESC_CST_OBS_ICMS")->SetValue(QStringLiteral("antes"));
        i("IMPRIME_OBS_CST_ICMS_NOTA")->SetValue(c.first);
        editor->DBEditCSTOBSExit(editor->DBEditCSTOBS);
        EXPECT_EQ(i("DESC_CST_OBS_ICMS")->AsString(), c.second.toString()) << c.first.toString().toStdString();
    }
    EXPECT_TRUE(dialogs->shown.empty());
    // The lookup lists the situations and brings the chosen one with its description.
    modal->expect([](TForm *f) {
        auto *p = qobject_cast<TF_PesquisaGlobal2 *>(f);
        EXPECT_TRUE(p);
        if (!p || !p->Query->Locate(QStringLiteral("Código"), QStringLiteral("010")))
            return mrCancel;
        return mrOk;
    });
    editor->b_cst_obsicmsClick(editor->b_cst_obsicms);
    EXPECT_EQ(i("IMPRIME_OBS_CST_ICMS_NOTA")->AsString(), QStringLiteral("010"));
    EXPECT_EQ(i("DESC_CST_OBS_ICMS")->AsString(), QStringLiteral("Com ST"));
    if (pesquisaPropria) {
        delete F_PesquisaGlobal2;
        F_PesquisaGlobal2 = nullptr;
    }

    // The box off: the five edits and the lookup locked, their values gone.
    const char *const campos[] = {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                                  "IMPRIME_OBS_VALOR_ICMS"};
    auto edit = [&](const char *c) {
        for (TDBEdit *e : editor->findChildren<TDBEdit *>())
            if (e->DataLink.FieldName() == QLatin1String(c))
                return e;
        return static_cast<TDBEdit *>(nullptr);
    };
    for (const char *c : campos)
        ASSERT_TRUE(edit(c)) << c;
    for (const char *c : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
        i(c)->SetValue(7);
    i("IMPRIME_OBS_LIVROS")->SetValue(1);
    editor->HabilitaObservacaoLivros(true);
    for (const char *c : campos)
        EXPECT_TRUE(edit(c)->isEnabled()) << c;
    EXPECT_TRUE(editor->b_cst_obsicms->isEnabled());
    editor->HabilitaObservacaoLivros(false);
    for (const char *c : campos) {
        EXPECT_FALSE(edit(c)->isEnabled()) << c;
        EXPECT_TRUE(i(c)->IsNull() || i(c)->AsFloat() == 0) << c;
    }
    EXPECT_TRUE(i("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull());
    EXPECT_EQ(i("IMPRIME_OBS_LIVROS")->AsInteger(), 0);
    EXPECT_TRUE(i("DESC_CST_OBS_ICMS")->IsNull());
    EXPECT_FALSE(editor->b_cst_obsicms->isEnabled());
}

// ---- The rules view and the dialog of the rules not found ----------------------------------

TEST_F(ItemCfop, TheRulesButtonShowsTheRulesStoredOnTheItem)
{
    ScopedModal modal;
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (41, 1, 'SP', 'SP', '000', 12)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, "
                        "ALIQUOTA) VALUES (42, 1, '03', 0)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (43, 1, '50', 1.65, 7.6)"));
    i("ID_PARAMETRO_IMP_ENT_ICMS")->SetValue(41);
    i("ID_PARAMETRO_IMP_ENT_IPI")->SetValue(42);
    i("ID_PARAMETRO_IMP_ENT_PISCOFINS")->SetValue(43);
    // The editor made the one viewer at its creation.
    ASSERT_TRUE(F_Nota_Entrada_Detalhe_Item_RegrasImposto);
    QStringList codigos;
    modal->expect([&](TForm *f) {
        EXPECT_EQ(f, F_Nota_Entrada_Detalhe_Item_RegrasImposto);
        auto *v = qobject_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto *>(f);
        if (v)
            for (TcxDBVerticalGrid *g : {v->vgICMS, v->vgIPI, v->vgPISCOFINS})
                codigos << g->VisibleText(0) + QLatin1Char('/') + g->VisibleText(g->RowIndex(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")));
        return mrCancel;
    });
    editor->btnVisualizaRegrasImpostosClick(editor->btnVisualizaRegrasImpostos);
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("41/000"), QStringLiteral("42/03"), QStringLiteral("43/50")}));
}

class RegraNaoLocalizada : public ItemCfop {
public:
    void SetUp() override
    {
        ItemCfop::SetUp();
        // A logistics operator in the Simples Nacional: the note reads both from its supplier.
        host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET NATUREZA_ESTABELECIMENTO = 3 WHERE CODIGO_FORNECEDOR = 10"));
        host(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET SIMPLES_NACIONAL = 1 WHERE ID_ENTIDADE = 100"));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (5, '25010019', 'Sal')"));
        host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 5 WHERE CODIGO_MATERIAL = 9001"));
        itens()->Cancel();
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        itens()->Close();
        itens()->Open();
    }
    // The dialog made as the material entry makes it, shown for the flags; `olha` sees it shown.
    void mostra(bool icms, bool ipi, bool pis, const std::function<void(TF_MsgRegraNaoLocalizada *)> &olha)
    {
        F_MsgRegraNaoLocalizada = CreateForm<TF_MsgRegraNaoLocalizada>(editor);
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_MsgRegraNaoLocalizada *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            QApplication::processEvents();
            d->layout()->activate();
            olha(d);
            d->cxButton1->Click();
            return mrNone;
        });
        F_MsgRegraNaoLocalizada->ChamaTela(icms, ipi, pis);
        EXPECT_EQ(F_MsgRegraNaoLocalizada->ModalResult(), mrOk);
        delete F_MsgRegraNaoLocalizada;
        EXPECT_EQ(F_MsgRegraNaoLocalizada, nullptr);
    }
    static QString texto(QWidget *d, const char *nome)
    {
        auto *e = d->findChild<QLineEdit *>(QString::fromLatin1(nome));
        return e ? e->text() : QStringLiteral("<sem %1>").arg(QLatin1String(nome));
    }
    ScopedModal modal;
};

TEST_F(RegraNaoLocalizada, EachMissingRuleShowsItsGroupStackedInOrderAndTheDialogFitsThem)
{
    // Every combination: the groups of the missing rules, in order, 5 pixels apart under the top
    // panel of 164; the button panel of 32 closes the dialog.
    for (int m = 1; m < 8; ++m) {
        const bool icms = m & 1, ipi = m & 2, pis = m & 4;
        SCOPED_TRACE(QStringLiteral("ICMS %1 IPI %2 PIS/COFINS %3").arg(icms).arg(ipi).arg(pis).toStdString());
        mostra(icms, ipi, pis, [&](TF_MsgRegraNaoLocalizada *d) {
            EXPECT_EQ(d->Caption(), QStringLiteral("ATENÇÃO"));
            EXPECT_EQ(d->gbICMS->isVisible(), icms);
            EXPECT_EQ(d->gbIPI->isVisible(), ipi);
            EXPECT_EQ(d->gbPISCOFINS->isVisible(), pis);
            int y = 164;
            const std::tuple<TGroupBox *, bool, int, const char *> grupos[] = {
                {d->gbICMS, icms, 125, " Regra de ICMS não localizada "},
                {d->gbIPI, ipi, 70, " Regra de IPI não localizada "},
                {d->gbPISCOFINS, pis, 88, " Regra de PIS/COFINS não localizada "},
            };
            for (const auto &[g, mostrado, altura, titulo] : grupos) {
                EXPECT_EQ(g->title(), QString::fromUtf8(titulo));
                if (!mostrado)
                    continue;
                y += 5;
                EXPECT_EQ(g->geometry().top(), y) << titulo;
                EXPECT_EQ(g->height(), altura) << titulo;
                y += altura;
            }
            EXPECT_EQ(d->height(), y + 32);
            EXPECT_EQ(d->pnlBotoes->geometry().bottom() + 1, d->height());
            EXPECT_EQ(d->pnlTopo->geometry().top(), 0);
            EXPECT_EQ(d->pnlTopo->height(), 164);
            // Not resizable.
            EXPECT_EQ(d->minimumSize(), d->maximumSize());
        });
    }
}

// The box takes Enter ("OK", its default button) and Esc from the keyboard, wherever it stands.
TEST_F(RegraNaoLocalizada, EnterOrEscClosesTheBox)
{
    for (const auto &caso : {std::tuple{Qt::Key_Return, "\r", mrOk}, std::tuple{Qt::Key_Escape, "\x1b", mrCancel}}) {
        // Plain copies: a lambda cannot capture a structured binding under every compiler.
        const Qt::Key tecla = std::get<0>(caso);
        const char *const caractere = std::get<1>(caso);
        const TModalResult resultado = std::get<2>(caso);
        F_MsgRegraNaoLocalizada = CreateForm<TF_MsgRegraNaoLocalizada>(editor);
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_MsgRegraNaoLocalizada *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            d->SetActiveControl(d->DBEdit6);
            QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, QString::fromLatin1(caractere));
            QApplication::sendEvent(d->DBEdit6, &e);
            return d->isVisible() ? mrAbort : mrNone;
        });
        F_MsgRegraNaoLocalizada->ChamaTela(true, false, false);
        EXPECT_EQ(F_MsgRegraNaoLocalizada->ModalResult(), resultado) << tecla;
        delete F_MsgRegraNaoLocalizada;
    }
}

TEST_F(RegraNaoLocalizada, ShowsTheNoteAndTheItemWithTheNatureAndRegimeTexts)
{
    // From the note as the workspace read it: natureza 3 and the Simples Nacional of the entity.
    mostra(true, true, true, [&](TF_MsgRegraNaoLocalizada *d) {
        EXPECT_EQ(texto(d, "DBEdit6"), QStringLiteral("Operador Logístico"));
        EXPECT_EQ(texto(d, "DBEdit7"), QStringLiteral("Simples Nacional"));
        EXPECT_EQ(texto(d, "DBEdit15"), QStringLiteral("Simples Nacional"));
        EXPECT_EQ(texto(d, "DBEdit2"), QStringLiteral("1"));
        EXPECT_EQ(texto(d, "DBEdit3"), QStringLiteral("Compra"));
        EXPECT_EQ(texto(d, "DBEdit4"), QStringLiteral("9001"));
        EXPECT_EQ(texto(d, "DBEdit5"), QStringLiteral("Sal grosso"));
        EXPECT_EQ(texto(d, "DBEdit8"), QStringLiteral("SP"));
        EXPECT_EQ(texto(d, "DBEdit9"), QStringLiteral("SP"));
        EXPECT_EQ(texto(d, "DBEdit10"), QStringLiteral("25010019"));
        EXPECT_EQ(texto(d, "DBEdit11"), QStringLiteral("10"));
        EXPECT_EQ(texto(d, "DBEdit12"), QStringLiteral("Fornecedor Sul"));
        const QString data = texto(d, "DBEdit1");
        EXPECT_TRUE(!data.isEmpty() && (data == f("DATA_ENTRADA")->DisplayText() || data == f("DATA_ENTRADA")->Text())) << data.toStdString();
    });
    const std::pair<int, const char *> naturezas[] = {{0, ""}, {1, "Distribuidor"}, {2, "Fabricante"}, {3, "Operador Logístico"}, {4, "Importador"}, {5, ""}};
    const std::pair<int, const char *> enquadramentos[] = {{0, ""}, {1, "Consumidor"}, {2, "Simples Nacional"}, {3, ""}};
    for (const auto &n : naturezas)
        for (const auto &e : enquadramentos) {
            cabecalho({{"NATUREZA_ESTABELECIMENTO", n.first}, {"ENQUADRAMENTO", e.first}});
            mostra(false, false, true, [&](TF_MsgRegraNaoLocalizada *d) {
                EXPECT_EQ(texto(d, "DBEdit6"), QString::fromUtf8(n.second)) << n.first;
                EXPECT_EQ(texto(d, "DBEdit7"), QString::fromUtf8(e.second)) << e.first;
                EXPECT_EQ(texto(d, "DBEdit15"), QString::fromUtf8(e.second)) << e.first;
            });
        }
}

}  // namespace
