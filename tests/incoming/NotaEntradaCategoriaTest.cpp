// The entry category of an incoming invoice laying the detail out: the issuer by return or not,
// the own numbering of a company issuing NF-e, the totals of fixed-asset purchases, the origin
// note of complements, the groups and tabs, and the defaults written only on a new note or a real
// change of category. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "vcl/Menus.h"
#include "vcl/cxGridBanded.h"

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
    // No titles for an asset purchase with ICMS credit: buttons and menu items locked, the grid open.
    auto titulos = [&](bool livres) {
        for (TSpeedButton *b : {detalhe->b_add_vencimento, detalhe->b_modifica_vencimento, detalhe->b_exclui_vencimento})
            EXPECT_EQ(b->isEnabled(), livres) << qPrintable(b->objectName());
        for (TMenuItem *m : {detalhe->Adiciona3, detalhe->Modifica3, detalhe->Exclui3})
            EXPECT_EQ(m->isEnabled(), livres) << qPrintable(m->text());
        EXPECT_TRUE(detalhe->grd_Titulo_Pagar->isEnabled());
    };
    titulos(false);
    escolhe(1);
    EXPECT_TRUE(detalhe->DBEdtTotalProdutos->isEnabled());
    titulos(true);
    nota()->Cancel();
}

TEST_F(Categoria, AComplementsOriginNoteGoesWithAnOrdinaryCategory)
{
    novaNota();
    escolhe(7);
    EXPECT_TRUE(visivel(detalhe->dbNFOrigem));
    // The captions "NF Origem" and "Série NF Origem" go with their edits.
    ASSERT_NE(detalhe->lblNFOrigem, nullptr);
    EXPECT_EQ(detalhe->lblNFOrigem->text(), QStringLiteral("NF Origem"));
    EXPECT_TRUE(visivel(detalhe->lblNFOrigem));
    EXPECT_TRUE(visivel(detalhe->lblSerieOrigem));
    EXPECT_TRUE(f("NOTA_COMPLEMENTO")->IsNull());
    f("NOTA_COMPLEMENTO")->SetValue(555);
    f("SERIE_COMPLEMENTO")->SetValue(QStringLiteral("1"));
    escolhe(1);
    EXPECT_FALSE(visivel(detalhe->dbNFOrigem));
    EXPECT_FALSE(visivel(detalhe->lblNFOrigem));
    EXPECT_FALSE(visivel(detalhe->lblSerieOrigem));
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

// A freight note names its destination state from the states' list and keeps only the freight
// modality of the transport panel while the transport tab is hidden; with the tab (a transport
// model) the whole panel shows. Another category hides the state, closes its list and clears it.
TEST_F(Categoria, AFreightNoteTakesItsDestinationStateAndTheFreightModality)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, FRETE) "
                        "VALUES (20, 'Frete', 1, 0, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, FRETE, "
                        "ID_MODELO_DOCUMENTO_EFD) VALUES (28, 'Frete de CT-e', 1, 0, 1, 3)"));
    novaNota();
    escolhe(20);
    EXPECT_EQ(f("EH_FRETE")->AsInteger(), 1);
    EXPECT_TRUE(visivel(detalhe->lblUFDestino));
    EXPECT_TRUE(visivel(detalhe->cmbUFDestino));
    ASSERT_TRUE(detalhe->Q_UF->Active());
    EXPECT_EQ(detalhe->cmbUFDestino->count(), 2);  // the fixture's states: SP and MT
    EXPECT_TRUE(detalhe->pnTabelaRateio->isVisibleTo(detalhe->GrCusto));
    // Model 01: no transport tab; the panel keeps the freight modality alone.
    EXPECT_FALSE(detalhe->tbsTransporte->TabVisible());
    EXPECT_TRUE(detalhe->pnTransporte->isVisibleTo(detalhe->tbsTransporte));
    EXPECT_TRUE(detalhe->pnModalidadeFrete->isVisibleTo(detalhe->pnTransporte));
    for (QWidget *w : std::initializer_list<QWidget *>{detalhe->pnPlaca, detalhe->pnTransportadora, detalhe->pnModalidadeTransporte})
        EXPECT_FALSE(w->isVisibleTo(detalhe->pnTransporte)) << qPrintable(w->objectName());
    EXPECT_TRUE(detalhe->Q_ModalidadeFrete->Active());
    f("UF_DESTINO")->SetAsString(QStringLiteral("MT"));
    // A category of CT-e (model 57) shows the tab and the whole panel.
    escolhe(28);
    EXPECT_EQ(f("CODIGO_MODELO_DOCUMENTO")->AsString(), QStringLiteral("57"));
    EXPECT_TRUE(detalhe->tbsTransporte->TabVisible());
    for (QWidget *w : std::initializer_list<QWidget *>{detalhe->pnPlaca, detalhe->pnTransportadora, detalhe->pnModalidadeTransporte})
        EXPECT_TRUE(w->isVisibleTo(detalhe->pnTransporte)) << qPrintable(w->objectName());
    EXPECT_EQ(f("UF_DESTINO")->AsString(), QStringLiteral("MT"));
    EXPECT_EQ(detalhe->cmbUFDestino->currentText(), QStringLiteral("MT"));
    // An ordinary category: the state hidden, its list closed and the state cleared.
    escolhe(1);
    EXPECT_FALSE(visivel(detalhe->lblUFDestino));
    EXPECT_FALSE(visivel(detalhe->cmbUFDestino));
    EXPECT_FALSE(detalhe->Q_UF->Active());
    EXPECT_TRUE(f("UF_DESTINO")->IsNull());
    nota()->Cancel();
}

// The freight modalities of the NF-e layouts up to 3.10 are 0 to 4 and 9; from 4.00 on, every one.
TEST_F(Categoria, TheFreightModalitiesFollowTheCompanysLayoutVersion)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIS.MODALIDADE_FRETE_NFE VALUES (5, 'Outra')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, FRETE) "
                        "VALUES (20, 'Frete', 1, 0, 1)"));
    const int todas = hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.MODALIDADE_FRETE_NFE")).toInt();
    const struct {
        const char *versao;  // nullptr: none named, read as "3.10"
        int modalidades;
    } casos[] = {{nullptr, 6}, {"3.10", 6}, {"4.00", todas}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.versao ? c.versao : "none");
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET VERSAO_XML_NFE = :V WHERE CODIGO_EMPRESA = 1"),
             {{"V", c.versao ? QVariant(QString::fromLatin1(c.versao)) : QVariant()}});
        novaNota();
        escolhe(20);
        EXPECT_EQ(detalhe->cmbModalidadeFrete->count(), c.modalidades);
        // Code 0 is stored as "C" (the sender pays), 1 as "F".
        EXPECT_EQ(detalhe->cmbModalidadeFrete->itemData(0).toString(), QStringLiteral("C"));
        EXPECT_EQ(detalhe->cmbModalidadeFrete->itemData(1).toString(), QStringLiteral("F"));
        nota()->Cancel();
    }
    EXPECT_EQ(todas, 7);
}

// Imports and reversals show the transport tab with its volumes and the plate's mask; a category
// without transport hides tab and volumes and drops the mask.
TEST_F(Categoria, ImportsShowTheTransportTabWithItsVolumes)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, IMPORTACAO, "
                        "PORTARIA_CAT108_2013) VALUES (21, 'Importação', 1, 0, 1, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, NFE_ESTORNO) "
                        "VALUES (22, 'Estorno', 1, 0, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, REGISTRO_88_GRF) "
                        "VALUES (23, 'Registro 88', 1, 0, 1)"));
    novaNota();
    const struct {
        int categoria;
        bool aba, volumes, cat108;
    } casos[] = {{21, true, true, true}, {1, false, false, false}, {22, true, true, false}, {1, false, false, false}, {23, true, false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        escolhe(c.categoria);
        EXPECT_EQ(detalhe->tbsTransporte->TabVisible(), c.aba);
        EXPECT_EQ(detalhe->pnVolumes->isVisibleTo(detalhe->tbsTransporte), c.volumes);
        EXPECT_EQ(f("PLACA_VEICULO")->EditMask, c.aba ? QStringLiteral("LLL 0A00") : QString());
        EXPECT_EQ(detalhe->v_nf_importacao_cat108, c.cat108);
        EXPECT_EQ(detalhe->pnlPageControl2->isVisibleTo(detalhe), c.aba);
    }
    nota()->Cancel();
}

// The related-documents tab belongs to the categories that relate documents, on a new note when
// the category is typed and on a stored note when the detail opens.
TEST_F(Categoria, TheRelatedDocumentsTabFollowsTheCategory)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                        "RELACIONAR_DOCUMENTOS) VALUES (24, 'Retorno relacionado', 1, 0, 1)"));
    novaNota();
    const struct {
        int categoria;
        bool aba;
    } casos[] = {{24, true}, {1, false}, {24, true}, {8, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        escolhe(c.categoria);
        EXPECT_EQ(detalhe->tsDocumentosRelacionados->TabVisible(), c.aba);
    }
    nota()->Cancel();
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 24 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    abreNota(800);
    detalhe->FormShow();
    EXPECT_TRUE(detalhe->tsDocumentosRelacionados->TabVisible());
    nota()->Cancel();
}

// The physical reception of the conference: shown for a physical reception, a bulletin or a
// reception of materials; materials are counted in the weight columns, captioned as quantities.
TEST_F(Categoria, ThePhysicalReceptionGroupFollowsTheCategorysReceptions)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                        "POSSUI_RECEPCAO_MATERIAL) VALUES (24, 'Recepção de materiais', 1, 0, 1)"));
    const char *const quantidades[] = {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_NF_COMPLEMENTO", "QTDE_NF_DEVOLUCAO", "DIFERENCA_QTDE"};
    const char *const pesos[] = {"PESO_NOTA", "PESO_RECEPCAO", "PESO_NF_COMPLEMENTO", "PESO_NF_DEVOLUCAO", "DIFERENCA_PESO"};
    TcxGridDBBandedTableView *v = detalhe->view_RecepcaoFisica;
    auto coluna = [v](const char *c) -> TcxGridDBColumn & { return v->Columns[size_t(v->ColumnIndex(QString::fromLatin1(c)))]; };
    const struct {
        int categoria;
        bool grupo;
        const char *legenda;  // of the weight columns; nullptr when the group is hidden
    } casos[] = {{6, true, "Kg"}, {24, true, "Quantidade"}, {14, true, "Kg"}, {1, false, nullptr}};
    novaNota();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        escolhe(c.categoria);
        EXPECT_EQ(detalhe->GrRecepcaoFisica->isVisibleTo(detalhe->PageControlConferencia), c.grupo);
        if (!c.legenda)
            continue;
        for (const char *q : quantidades)
            EXPECT_EQ(coluna(q).Visible, QLatin1String(c.legenda) == QLatin1String("Kg")) << q;
        for (const char *p : pesos)
            EXPECT_EQ(coluna(p).Caption, QString::fromLatin1(c.legenda)) << p;
        // The bands that are not compared keep their pieces.
        EXPECT_TRUE(coluna("QTDE_REFATURAMENTO").Visible);
        EXPECT_EQ(coluna("PESO_REFATURAMENTO").Caption, QStringLiteral("Kg"));
    }
    nota()->Cancel();
}

// The bulletins' buttons work only while the category asks for bulletins; the commission
// closings follow the category's checks.
TEST_F(Categoria, BulletinButtonsAndCommissionPanelsFollowTheCategory)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, VALIDA_COMISSAO) "
                        "VALUES (25, 'Comissão de venda', 1, 0, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                        "VALIDA_COMISSAO_COMPRA) VALUES (26, 'Comissão de compra', 1, 0, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                        "VALIDA_FECHAMENTO_FRETE_COMPRA) VALUES (27, 'Frete de compra', 1, 0, 1)"));
    const struct {
        int categoria;
        bool boletins, venda, compra;
        const char *titulo;  // of the purchase closing when shown
    } casos[] = {{14, true, false, false, nullptr},
                 {13, false, false, false, nullptr},  // cattle orders instead of the bulletins
                 {25, false, true, false, nullptr},
                 {26, false, false, true, "Fechamento Comissão Compra"},
                 {27, false, false, true, "Fechamento Frete Compra"},
                 {1, false, false, false, nullptr}};
    novaNota();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        escolhe(c.categoria);
        EXPECT_EQ(detalhe->SpeedButton8->isEnabled(), c.boletins);
        EXPECT_EQ(detalhe->SpeedButton9->isEnabled(), c.boletins);
        EXPECT_EQ(visivel(detalhe->pnComissaoVenda), c.venda);
        EXPECT_EQ(visivel(detalhe->GrComissaoCompra), c.compra);
        if (c.titulo)
            EXPECT_EQ(detalhe->GrComissaoCompra->title(), QString::fromUtf8(c.titulo));
    }
    nota()->Cancel();
}

// The tax-authority panel is set up again by the exit: a new NF-e of a company checking its keys
// shows it; a category printing its own notes locks the key and hides it.
TEST_F(Categoria, TheTaxAuthorityPanelIsSetUpForTheCategory)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, CONSULTA_CHAVE_ACESSO_SEFAZ) VALUES (1, 1)"));
    // Supplier NF-e (model 55) typed, and printed here.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                        "ID_MODELO_DOCUMENTO_EFD) VALUES (29, 'Compra NF-e', 1, 0, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                        "ID_MODELO_DOCUMENTO_EFD, IMPRIME_NOTA_DEVOLUCAO) VALUES (30, 'NF-e emitida', 1, 0, 1, 1)"));
    novaNota();
    escolhe(29);
    EXPECT_EQ(f("CODIGO_MODELO_DOCUMENTO")->AsString(), QStringLiteral("55"));
    EXPECT_TRUE(detalhe->DBEdit_ChaveAcessoNFe->isEnabled());
    EXPECT_TRUE(visivel(detalhe->PnConsultaChaveAcesso));
    EXPECT_EQ(f("ESPECIE")->AsString(), QStringLiteral("NFe"));  // model 55 on a new note
    escolhe(30);  // printed here: the note's IMPRIME_NOTA 1, no typed key
    EXPECT_EQ(f("IMPRIME_NOTA")->AsInteger(), 1);
    EXPECT_FALSE(detalhe->DBEdit_ChaveAcessoNFe->isEnabled());
    EXPECT_FALSE(visivel(detalhe->PnConsultaChaveAcesso));
    escolhe(29);
    EXPECT_TRUE(visivel(detalhe->PnConsultaChaveAcesso));
    // Not an NF-e (category 1 has no model): no panel.
    escolhe(1);
    EXPECT_TRUE(f("CODIGO_MODELO_DOCUMENTO")->AsString().isEmpty());
    EXPECT_FALSE(visivel(detalhe->PnConsultaChaveAcesso));
    nota()->Cancel();
}

// The show lays the screen out for the note's category: an existing open note keeps its series
// and species (the model's default is 7) and its name, and is laid out for its category (a
// return with its client, a reception number); a closed note is not touched; a new note takes
// the category's defaults.
TEST_F(Categoria, TheShowLaysTheNoteOutForItsCategoryAndKeepsWhatItStored)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 4 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    abreNota(800);
    // Renamed after the list was read: the show does not read the name again.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET DESCRICAO = 'Outro nome' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 4"));
    detalhe->FormShow();
    EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(f("ESPECIE")->AsString(), QStringLiteral("NFE"));
    EXPECT_EQ(f("NOME_CATEGORIA")->AsString(), QStringLiteral("Com recepção"));
    EXPECT_EQ(f("CODIGO_FORNECEDOR")->AsInteger(), 10);
    EXPECT_TRUE(visivel(detalhe->GrRecepcao));
    // The freight notes tab is there when the detail opens; leaving the category field hides it.
    EXPECT_TRUE(detalhe->TabSheetFrete->TabVisible());
    // Only looking at the note changes nothing of it.
    EXPECT_FALSE(DataSetModificado(nota()));
    nota()->Cancel();
    // A return: its client stays, shown under "Cliente".
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 8, CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 30 "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    abreNota(800);
    detalhe->FormShow();
    EXPECT_EQ(detalhe->Label1->Caption(), QStringLiteral("Cliente"));
    EXPECT_EQ(f("CODIGO_CLIENTE")->AsInteger(), 30);
    EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("1"));
    nota()->Cancel();
    // A closed note keeps its series too.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 4, SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    abreNota(800);
    detalhe->FormShow();
    EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("1"));
    nota()->Cancel();
    // A new note of the company issuing NF-e: the show numbers it by its category.
    ws->utiliza_nfe = 1;
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(9);
    detalhe->FormShow();
    EXPECT_EQ(f("ORIGEM")->AsString(), QStringLiteral("D"));
    EXPECT_EQ(f("NOTA_ENTRADA")->AsInteger(), 42);  // series 5: 41 + 1
    EXPECT_EQ(f("NOME_CATEGORIA")->AsString(), QStringLiteral("Entrada emitida"));
    nota()->Cancel();
}

}  // namespace
