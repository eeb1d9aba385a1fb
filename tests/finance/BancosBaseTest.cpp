// The Banrisul tab, whose payment forms come from the database: the page a code shows and the
// columns a new row of that code starts with.
#include "ModalidadeFixture.h"

namespace {

struct Banrisul : Formulario {
    void SetUp() override
    {
        Formulario::SetUp();
        for (const char *sql : {"INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (422, 'Safra')",
                                "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (637, 'Sofisa')"})
            host(QString::fromUtf8(sql));
    }
    static TField *c(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna)); }
    static bool visivel(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *nome) { return TF_Titulo_Pagar_Detalhe_Modalidade::Visivel(f->Controle(QString::fromLatin1(nome))); }
    // The form shown on a stored row of that bank and form, with that clearing chamber.
    void existente(int banco, const char *forma, const char *camara, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade *)> &acao)
    {
        host(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE"));
        linha(1, 9, 100, banco, forma);
        host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_COMPENSACAO = :c WHERE ID_TITULO_PAGAR_MODALIDADE = 9"),
             {{"c", QString::fromLatin1(camara)}});
        TQuery *m = modalidades(1);
        modal->expect([&](TForm *) {
            EXPECT_EQ(form()->MainTable->State(), TDataSetState::dsEdit);
            acao(form());
            form()->MainTable->Cancel();
            return mrCancel;
        });
        form()->AlteraRegistro(m);
        m->CancelUpdates();
    }
};

TEST_F(Banrisul, CodesShowTheirPageAndPrepareTheClearingChamber)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        const char *forma;
        bool paginas;
        const char *camara;
        bool camaraLivre;
    } casos[] = {{"25", false, "", true}, {"10", true, "018", false}, {"45", true, "009", true}, {"01", true, "", true}, {"05", true, "700", false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.forma);
        novo(1, 41, k.forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            c(f, "CODIGO_COMPENSACAO")->SetAsString("700");
            f->MapeiaModalidadeCNAB();
            EXPECT_EQ(f->Controle("pgcBanrisulTipoDocumentos")->isVisibleTo(f), k.paginas);
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->AsString(), QString::fromLatin1(k.camara));
            EXPECT_EQ(f->Controle("rgpBanrisulCamaraCompensacao")->isEnabled(), k.camaraLivre);
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Banrisul, ANewRowFromTheSlipGroupLosesItsBarcodeType)
{
    titulo(1, {{"VALOR", 1000}});
    for (const std::pair<const char *, bool> caso : {std::pair{"30", true}, std::pair{"03", false}}) {
        SCOPED_TRACE(caso.first);
        novo(1, 41, caso.first, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            f->MapeiaModalidadeCNAB();
            c(f, "ID_TIPO_CODBAR")->SetAsInteger(2);
            c(f, "MODALIDADE_PAGAMENTO")->SetAsString("01");
            f->MapeiaModalidadeCNAB();
            EXPECT_EQ(c(f, "ID_TIPO_CODBAR")->IsNull(), caso.second);
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Banrisul, PixTransferTakesTheSuppliersKeyUnlessBankData)
{
    titulo(1, {{"VALOR", 1000}});
    host("UPDATE NOVRA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '11222333000181' WHERE CODIGO_FORNECEDOR = 10");
    novo(1, 41, "45", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        c(f, "CONTA_CORRENTE_FORNECEDOR")->SetAsString("123");
        f->MapeiaModalidadeCNAB();
        EXPECT_EQ(c(f, "CHAVE_PIX")->AsString(), "11222333000181");
        EXPECT_EQ(c(f, "TIPO_CHAVE")->AsString(), "03");
        EXPECT_TRUE(c(f, "CONTA_CORRENTE_FORNECEDOR")->IsNull());
        return mrCancel;
    });
}

TEST_F(Banrisul, AStoredRowKeepsItsChamberWhereOnlyTheNewRowIsPrepared)
{
    titulo(1, {{"VALOR", 1000}});
    // In edit state the mapping decides: "10" and "01" keep the stored chamber with the choice
    // free, "45" is PIX with the choice locked, "03" is DOC.
    struct Caso {
        const char *forma, *camara;
        bool livre;
    } casos[] = {{"10", "700", true}, {"01", "700", true}, {"45", "009", false}, {"03", "700", false}, {"41", "018", false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.forma);
        existente(41, k.forma, "700", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->AsString(), QString::fromLatin1(k.camara));
            EXPECT_EQ(f->Controle("rgpBanrisulCamaraCompensacao")->isEnabled(), k.livre);
        });
    }
}

TEST_F(Banrisul, ANewPixTransferTakesTheSuppliersKeyWhateverTypeItHad)
{
    titulo(1, {{"VALOR", 1000}});
    host("UPDATE NOVRA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '11222333000181' WHERE CODIGO_FORNECEDOR = 10");
    // The mapping empties a new row's key type before the preparing routine reads it, so a
    // "Dados Bancários" chosen earlier does not survive either.
    for (const char *tipo : {"05", "01"}) {
        SCOPED_TRACE(tipo);
        novo(1, 41, "45", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            c(f, "CONTA_CORRENTE_FORNECEDOR")->SetAsString("123");
            c(f, "TIPO_CHAVE")->SetAsString(QString::fromLatin1(tipo));
            f->MapeiaModalidadeCNAB();
            EXPECT_TRUE(c(f, "CONTA_CORRENTE_FORNECEDOR")->IsNull());
            EXPECT_EQ(c(f, "TIPO_CHAVE")->AsString(), "03");
            EXPECT_EQ(c(f, "CHAVE_PIX")->AsString(), "11222333000181");
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->AsString(), "009");
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Banrisul, TributeLabelsAndFieldsFollowTheCodeOnBanrisulSofisaAndSicoob)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        int banco;
        const char *forma;
        bool referencia;
        const char *rotulo;
        int tamanho;
    } casos[] = {{41, "16", true, "Exercício (DDMMAAAA)", 8},  {41, "17", false, "Exercício (MMAAAA)", 6}, {41, "18", false, "Exercício (DDMMAAAA)", 8},
                 {637, "16", true, "Exercício (DDMMAAAA)", 8}, {637, "17", false, "Exercício (MMAAAA)", 6}, {637, "22", false, "Exercício (MMAAAA)", 6},
                 {756, "16", true, "Exercício (DDMMAAAA)", 8}, {756, "17", false, "Exercício (MMAAAA)", 6}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.banco).arg(QLatin1String(k.forma)).toStdString());
        novo(1, k.banco, k.forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            const char *nomes[][5] = {{"edtBanrisulTributoNumeroReferencia", "edtBanrisulTributoCodPagamento", "PnlBanrisulFavorecido",
                                       "LblExercicioBanrisul", "edtExercicioBanrisul"},
                                      {"edtSofisaTributoNumeroReferencia", "edtSofisaTributoCodPagamento", "pnlSofisaFavorecido", "LblExercicioSofisa",
                                       "edtExercicioSofisa"},
                                      {"DBEdit189", "Edt_CodigoPagamentoSicoob", "PnlFavorecidoCPF_CNPJSicoob", "LblExercicioSicoob",
                                       "DBEditExercicioSicoob"}};
            const auto &n = nomes[k.banco == 41 ? 0 : k.banco == 637 ? 1 : 2];
            EXPECT_EQ(visivel(f, n[0]), k.referencia);
            EXPECT_EQ(visivel(f, n[1]), k.referencia);
            EXPECT_FALSE(visivel(f, n[2]));
            EXPECT_EQ(f->Controle<TLabel>(n[3])->Caption(), QString::fromUtf8(k.rotulo));
            EXPECT_EQ(f->Controle<TDBEdit>(n[4])->maxLength(), k.tamanho);
            // A new tribute drops the reference and payment code unless it is DARF Normal.
            EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "3");
            return mrCancel;
        }, {{"NUMERO_REFERENCIA_TRIBUTO", "77"}});
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Banrisul, SofisaAndSicoobChambersOnNewAndStoredRows)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        int banco;
        const char *forma, *novo, *guardado;
    } casos[] = {{637, "03", "700", "700"}, {637, "44", "018", "018"}, {637, "01", "", ""}, {637, "50", "", ""},
                 {756, "03", "700", "700"}, {756, "41", "018", "018"}, {756, "05", "", ""}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.banco).arg(QLatin1String(k.forma)).toStdString());
        novo(1, k.banco, k.forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->AsString(), QString::fromLatin1(k.novo));
            EXPECT_EQ(c(f, "FINALIDADE_TED")->AsString(), "5");
            EXPECT_EQ(c(f, "COMP_TIPO_SERVICO")->AsString(), "01");
            EXPECT_EQ(c(f, "TIPO_PESSOA_FAVORECIDO")->AsString(), "F");
            return mrCancel;
        }, {{"FINALIDADE_TED", "9"}, {"CODIGO_COMPENSACAO", "123"}});
        editor()->Q_Titulo_Modalidade->CancelUpdates();
        existente(k.banco, k.forma, "123", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->AsString(), QString::fromLatin1(k.guardado));
            EXPECT_TRUE(c(f, "FINALIDADE_TED")->IsNull());  // a stored row is not prepared
        });
    }
}

TEST_F(Banrisul, SofisaPixAndSlipPages)
{
    titulo(1, {{"VALOR", 1000}});
    for (const char *forma : {"45", "47"}) {
        SCOPED_TRACE(forma);
        const bool chave = QLatin1String(forma) == QLatin1String("45");
        novo(1, 637, forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            EXPECT_TRUE(f->Controle<TTabSheet>("tabSofisaPIX")->TabVisible());
            EXPECT_FALSE(f->Controle<TTabSheet>("tabSofisaContaCorrente")->TabVisible());
            EXPECT_EQ(f->Controle("edt_Sofisa_chave_pix")->isEnabled(), chave);
            EXPECT_EQ(f->Controle("edt_sofisa_pix_qrcode")->isEnabled(), !chave);
            EXPECT_EQ(f->Controle<TCustomRadioGroup>("ckb_sofisa_tipo_do_pagamento")->ItemIndex(), 0);
            EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "01");
            EXPECT_TRUE(c(f, "CHAVE_PIX")->IsNull());
            c(f, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(104);
            f->MapeiaModalidadeCNAB();
            EXPECT_TRUE(c(f, "CODIGO_BANCO_FORNECEDOR")->IsNull());
            return mrCancel;
        }, {{"CHAVE_PIX", "x@y"}});
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    novo(1, 637, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_TRUE(f->Controle<TTabSheet>("tabSofisaTT")->TabVisible());
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "3");
        EXPECT_TRUE(c(f, "CODIGO_COMPENSACAO")->IsNull());
        return mrCancel;
    }, {{"CODIGO_COMPENSACAO", "700"}});
}

TEST_F(Banrisul, SafraCreditFormsSetTheirChamberAndCaption)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        const char *forma;
        bool painel;
        const char *legenda, *camara;
    } casos[] = {{"CHQ", false, "Cheque Administrativo", ""}, {"TED", true, "DOC / TED / Crédito em Conta", "02"},
                 {"DOC", true, "DOC / TED / Crédito em Conta", "01"}, {"CC", true, "DOC / TED / Crédito em Conta", "03"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.forma);
        novo(1, 422, k.forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            EXPECT_EQ(visivel(f, "pnlSafraCamaraCompensacao"), k.painel);
            EXPECT_EQ(f->Controle<TTabSheet>("tabSafraContaCorrente")->Caption(), QString::fromUtf8(k.legenda));
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->AsString(), QString::fromLatin1(k.camara));
            if (k.painel)
                EXPECT_FALSE(f->Controle("rgpSafraCamaraCompensacao")->isEnabled());
            EXPECT_EQ(c(f, "TIPO_DOCUMENTO")->AsString(), "OUT");
            EXPECT_EQ(c(f, "INDICATIVO_FORMA_PAGAMENTO")->AsString(), "01");
            EXPECT_EQ(f->Controle<TCustomRadioGroup>("rgSafraTipoDocumento")->ItemIndex(), 5);
            EXPECT_TRUE(c(f, "FINALIDADE_DOC")->IsNull());
            return mrCancel;
        }, {{"FINALIDADE_DOC", "20"}});
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    novo(1, 422, "COB", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_EQ(f->Controle<TTabSheet>("tabSafraTitulo")->Caption(), QStringLiteral("Liquidação de cobrança"));
        EXPECT_TRUE(f->Controle<TTabSheet>("tabSafraTitulo")->TabVisible());
        EXPECT_EQ(f->Controle<TCustomRadioGroup>("rgSafraCodigoOcorrenciaTT")->ItemIndex(), 0);
        EXPECT_TRUE(c(f, "ID_TIPO_CODBAR")->IsNull());
        return mrCancel;
    }, {{"ID_TIPO_CODBAR", 3}});
}

}  // namespace
