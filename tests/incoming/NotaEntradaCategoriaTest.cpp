// The entry category of an incoming invoice laying the detail out: the issuer by return or not,
// the own numbering of a company issuing NF-e, the totals of fixed-asset purchases, the origin
// note of complements, the groups and tabs, and the defaults written only on a new note or a real
// change of category. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"

namespace {

class Categoria : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, DEVOLUCAO) "
                 "VALUES (8, 'Devolução de cliente', 1, 0, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, IMPRIME_NOTA_DEVOLUCAO) "
                 "VALUES (9, 'Entrada emitida', 1, 0, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, IMPRIME_NOTA_DEVOLUCAO, "
                 "DEVOLUCAO) VALUES (10, 'Devolução emitida', 1, 0, 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, IMPRIME_NOTA_DEVOLUCAO, "
                 "NFE_PRODUTOR_RURAL) VALUES (11, 'Produtor rural', 1, 0, 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                 "CREDITO_ICMS_ATIVO_PERMANENTE) VALUES (12, 'Ativo com crédito', 1, 0, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                 "EXIGE_ORDEM_COMPRA_ANIMAIS, SOLICITAR_BOLETIM_OCORRENCIA) VALUES (13, 'Gado', 1, 0, 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                 "SOLICITAR_BOLETIM_OCORRENCIA) VALUES (14, 'Retorno com boletim', 1, 0, 1)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 0 WHERE UTILIZA_PERMISSAO_USUARIO IS NULL",
                 "UPDATE NOVRA_VEN.PARAMETROS SET SERIE_DEVOLUCAO_SAIDA = '3', ESPECIE_DEVOLUCAO_SAIDA = 'NFE', SERIE_NFE_ENT_PRODUTOR_RURAL = '920', "
                 "ESPECIE_NFE_ENT_PRODUTOR_RURAL = 'NFP' WHERE CODIGO_EMPRESA = 1",
                 // The highest numbers of each series: raw-material 5 at 41, returns 3 at 9, none of the rural producer's.
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (1, 1, 41, '5', 'NFE')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (2, 1, 9, '3', 'NFE')",
                 // Model 01 has a default series of 7.
                 "UPDATE NOVRA_FIS.MODELO_DOCUMENTO_EFD SET SERIE_PADRAO = '7', ESPECIE_PADRAO = 'NF' WHERE CODIGO = '01'",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, TOTAL_PRODUTOS, DESCONTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (800, 1, 10, 1, 8000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), 100, 5, 95, 2)",
             })
            host(QString::fromUtf8(sql));
        abreLista();
    }
    void escolhe(int categoria)
    {
        f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(categoria);
        detalhe->DBEdit28Exit(detalhe->DBEdit28);
    }
    void abreNota(int chave)
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        nota()->Edit();
    }
    bool visivel(QWidget *w) { return w->isVisibleTo(detalhe); }
};

TEST_F(Categoria, AReturnTakesAClientAndAnOrdinaryCategoryASupplier)
{
    novaNota();
    escolhe(8);
    EXPECT_EQ(detalhe->Label1->Caption(), QStringLiteral("Cliente"));
    EXPECT_TRUE(f("CODIGO_FORNECEDOR")->IsNull());
    EXPECT_EQ(f("NOME_CATEGORIA")->AsString(), QStringLiteral("Devolução de cliente"));
    f("CODIGO_CLIENTE")->SetValue(30);
    escolhe(1);
    EXPECT_EQ(detalhe->Label1->Caption(), QStringLiteral("Fornecedor"));
    EXPECT_TRUE(f("CODIGO_CLIENTE")->IsNull());
    // Every run hides the freight apportionment.
    EXPECT_FALSE(detalhe->TabSheetFrete->TabVisible());
    EXPECT_TRUE(dialogs->shown.empty());
    nota()->Cancel();
}

TEST_F(Categoria, ANoteTheCompanyIssuesIsNumberedByItsKindAndLocked)
{
    ws->utiliza_nfe = 1;
    const struct {
        int categoria;
        const char *serie, *especie;
        int numero;  // the series' highest number + 1
    } casos[] = {{9, "5", "NFE", 42}, {10, "3", "NFE", 10}, {11, "5", "NFE", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        novaNota();
        escolhe(c.categoria);
        EXPECT_EQ(f("ORIGEM")->AsString(), QStringLiteral("D"));
        EXPECT_EQ(f("NOTA_ENTRADA")->AsInteger(), c.numero);
        EXPECT_EQ(f("SERIE")->AsString(), QString::fromLatin1(c.serie));
        EXPECT_EQ(f("ESPECIE")->AsString(), QString::fromLatin1(c.especie));
        for (QWidget *w : std::initializer_list<QWidget *>{detalhe->DBEdit2, detalhe->DBEdit3, detalhe->DBEdit4, detalhe->DBEdit25, detalhe->DBEdit30})
            EXPECT_FALSE(w->isEnabled());
        nota()->Cancel();
    }
    // A typed category of a company without NF-e: typed numbering, origin "M".
    ws->utiliza_nfe = 0;
    novaNota();
    escolhe(9);
    EXPECT_EQ(f("ORIGEM")->AsString(), QStringLiteral("M"));
    EXPECT_EQ(f("NOTA_ENTRADA")->AsInteger(), 1234);
    EXPECT_TRUE(detalhe->DBEdit4->isEnabled());
    nota()->Cancel();
}

TEST_F(Categoria, AReturnUnderTheCompanysNumberingTakesTheNextNumberOnlyWhenEmpty)
{
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1"));
    novaNota();
    escolhe(10);
    EXPECT_EQ(f("NOTA_ENTRADA")->AsInteger(), 1234);
    EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("5"));
    f("NOTA_ENTRADA")->Clear();
    escolhe(10);
    EXPECT_EQ(f("NOTA_ENTRADA")->AsInteger(), 42);  // series 5: 41 + 1
    nota()->Cancel();
}

TEST_F(Categoria, AFixedAssetPurchaseZeroesTheTotalsEvenOfAnExistingNote)
{
    abreNota(800);
    escolhe(12);
    for (const char *c : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
        EXPECT_EQ(f(c)->AsFloat(), 0.0) << c;
    EXPECT_FALSE(detalhe->DBEdtTotalProdutos->isEnabled());
    EXPECT_FALSE(detalhe->DBEdtValorTotal->isEnabled());
    escolhe(1);
    EXPECT_TRUE(detalhe->DBEdtTotalProdutos->isEnabled());
    nota()->Cancel();
}

TEST_F(Categoria, AComplementsOriginNoteGoesWithAnOrdinaryCategory)
{
    novaNota();
    escolhe(7);
    EXPECT_TRUE(visivel(detalhe->dbNFOrigem));
    EXPECT_TRUE(f("NOTA_COMPLEMENTO")->IsNull());
    f("NOTA_COMPLEMENTO")->SetValue(555);
    f("SERIE_COMPLEMENTO")->SetValue(QStringLiteral("1"));
    escolhe(1);
    EXPECT_FALSE(visivel(detalhe->dbNFOrigem));
    EXPECT_TRUE(f("NOTA_COMPLEMENTO")->IsNull());
    EXPECT_TRUE(f("SERIE_COMPLEMENTO")->IsNull());
    nota()->Cancel();
}

TEST_F(Categoria, CattleOrdersComeInsteadOfTheBulletins)
{
    novaNota();
    escolhe(14);
    EXPECT_TRUE(visivel(detalhe->GrBoletim));
    EXPECT_EQ(detalhe->solicita_boletim_ocorrencia, 1);
    escolhe(13);
    EXPECT_TRUE(visivel(detalhe->GrOrdemCompraAnimais));
    EXPECT_FALSE(visivel(detalhe->GrBoletim));
    EXPECT_FALSE(visivel(detalhe->GrOrdemCompra));
    EXPECT_EQ(detalhe->solicita_boletim_ocorrencia, 0);
    EXPECT_FALSE(detalhe->TabSheetFrete->TabVisible());
    nota()->Cancel();
}

TEST_F(Categoria, AnExistingNoteKeepsItsNameAndSeriesUnlessTheCategoryReallyChanges)
{
    abreNota(800);
    f("NOME_CATEGORIA")->SetAsString(QStringLiteral("Nome guardado"));
    detalhe->DBEdit28Exit(detalhe->DBEdit28);
    EXPECT_EQ(f("NOME_CATEGORIA")->AsString(), QStringLiteral("Nome guardado"));
    EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("1"));  // not the model's default 7
    EXPECT_EQ(f("ESPECIE")->AsString(), QStringLiteral("NFE"));
    // A real change writes the category's name and the model's series; the species of an existing note stays.
    escolhe(4);
    EXPECT_EQ(f("NOME_CATEGORIA")->AsString(), QStringLiteral("Com recepção"));
    EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("7"));
    EXPECT_EQ(f("ESPECIE")->AsString(), QStringLiteral("NFE"));
    EXPECT_TRUE(visivel(detalhe->GrRecepcao));
    nota()->Cancel();
    // A closed note: its series stays whatever the category.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    abreNota(800);
    escolhe(4);
    EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("1"));
    nota()->Cancel();
}

TEST_F(Categoria, AnInactiveOrForbiddenCategoryIsLaidOutWithAnEmptyName)
{
    for (int categoria : {2, 3}) {
        SCOPED_TRACE(categoria);
        novaNota();
        escolhe(categoria);
        EXPECT_TRUE(f("NOME_CATEGORIA")->AsString().isEmpty());
        EXPECT_TRUE(f("CATEGORIA_NOTA_COMPLEMENTO")->IsNull());
        EXPECT_FALSE(detalhe->TabSheetFrete->TabVisible());
        EXPECT_TRUE(dialogs->shown.empty());
        nota()->Cancel();
    }
}

}  // namespace
