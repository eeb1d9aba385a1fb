// The closing defaults of the bank mapping: a new modality's favoured party from the title's
// supplier or its own favoured party, the Itaú drawer and payer, and what a payment form without
// favoured data clears again.
#include "ModalidadeFixture.h"

namespace {

// Fixture for the tests of the mapping's closing defaults. They open the form through novo or
// AlteraRegistro, read its main table inside the modal callback and leave with mrCancel.
struct Favorecido : Formulario {
    void SetUp() override
    {
        Formulario::SetUp();
        // This is the number the Itaú test expects back in CNPJ_CPF_PAGADOR, and it differs from
        // the supplier's 11222333000181, so payer and drawer cannot be mistaken for each other.
        host("UPDATE NOVRA_FIS.EMPRESA SET CGC = '99888777000166' WHERE CODIGO_EMPRESA = 1");
    }
    // Looks the field up at each call, so a check placed after a mapping sees what that mapping
    // left.
    static TField *c(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna)); }
    // A new row of that bank and form with no favoured data, mapped again.
    void mapeia(int banco, const char *forma, const QString &leiaute, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade *)> &confere,
                const QVariantMap &campos = {})
    {
        novo(1, banco, forma, leiaute, [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // Emptied before the mapping runs again, so a value found afterwards comes from that
            // run and not from the opening of the form.
            for (const char *col : {"RAZAO_SOCIAL_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"})
                c(f, col)->Clear();
            // Set after the clearing and before the mapping: a case can thus preset any column,
            // even a favoured one, and see whether the mapping keeps or replaces it.
            for (auto it = campos.begin(); it != campos.end(); ++it)
                f->MainTable->FieldByName(it.key())->SetValue(it.value());
            f->MapeiaModalidadeCNAB();
            confere(f);
            return mrCancel;
        });
        // Drops the changes cached for the new row, so the next call in the same test does not
        // start with it.
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
};

TEST_F(Favorecido, ANewRowTakesTheSupplierWhereThePaymentFormShowsTheFavoured)
{
    titulo(1, {{"VALOR", 1000}});
    // The name and the identification are expected separately because they can differ: bank 409
    // with form 05 shows the name but no CNPJ.
    struct Caso {
        int banco;
        const char *leiaute, *forma;
        bool nome, identificacao;
    } casos[] = {
        {237, "CNAB 240", "01", true, true},
        // A Bradesco CNAB 240 tribute: filled by steps 1 and 3 and cleared again by 6 and 7.
        {237, "CNAB 240", "16", false, false},
        {1, "", "01", true, true},
        {1, "", "17", false, false},
        {356, "", "16", false, false},
        {409, "", "05", true, false},
        {41, "", "01", true, true},
        {41, "", "16", false, false},
        {756, "", "16", false, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.banco).arg(QLatin1String(k.forma)).toStdString());
        mapeia(k.banco, k.forma, QString::fromLatin1(k.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // An empty QString equals a null one, so this check accepts a Null column and an empty
            // text alike.
            EXPECT_EQ(c(f, "RAZAO_SOCIAL_FAVORECIDO")->AsString(), k.nome ? QStringLiteral("FORNECEDOR ABC LTDA") : QString());
            EXPECT_EQ(c(f, "CNPJ_CPF_FAVORECIDO")->AsString(), k.identificacao ? QStringLiteral("11222333000181") : QString());
            // The person type is checked only where no identification is expected, and there it
            // must be Null, not just empty.
            if (!k.identificacao)
                EXPECT_TRUE(c(f, "TIPO_PESSOA_FAVORECIDO")->IsNull());
        });
    }
}

TEST_F(Favorecido, TheTitlesFavouredPartyReplacesTheSupplier)
{
    host("UPDATE NOVRA_MAT.FORNECEDOR SET TIPO_PESSOA = 'F' WHERE CODIGO_FORNECEDOR = 11");
    titulo(1, {{"VALOR", 1000}, {"CODIGO_FAVORECIDO", 11}});
    // The row is preset with bank 104 and account 98765, so the Nulls below show that the mapping
    // removed the account along with the supplier's name.
    mapeia(341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_FAVORECIDO")->AsString(), "Beta Insumos");
        // The favoured party has no CNPJ/CPF and no account of its own here.
        EXPECT_EQ(c(f, "CNPJ_CPF_FAVORECIDO")->AsString(), "");
        EXPECT_TRUE(c(f, "CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(c(f, "CONTA_CORRENTE_FORNECEDOR")->IsNull());
    }, {{"CODIGO_BANCO_FORNECEDOR", 104}, {"CONTA_CORRENTE_FORNECEDOR", 98765}});
}

TEST_F(Favorecido, ItauDrawerIsTheFavouredAndPayerTheTitlesCompany)
{
    titulo(1, {{"VALOR", 1000}});
    mapeia(341, "30", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // No drawer was given, so it takes the same name and CNPJ that the first test expects for
        // the favoured party.
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_SACADOR")->AsString(), "FORNECEDOR ABC LTDA");
        EXPECT_EQ(c(f, "CNPJ_CPF_SACADOR")->AsString(), "11222333000181");
        EXPECT_EQ(c(f, "TIPO_PESSOA_SACADOR")->AsString(), "J");
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_PAGADOR")->AsString(), "Frigorífico Modelo");
        EXPECT_EQ(c(f, "CNPJ_CPF_PAGADOR")->AsString(), "99888777000166");
        EXPECT_EQ(c(f, "TIPO_PESSOA_PAGADOR")->AsString(), "J");
    });
    // A drawer or payer already filled stays.
    mapeia(341, "30", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_SACADOR")->AsString(), "Sacador Próprio");
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_PAGADOR")->AsString(), "Pagador Próprio");
    }, {{"RAZAO_SOCIAL_SACADOR", "Sacador Próprio"}, {"RAZAO_SOCIAL_PAGADOR", "Pagador Próprio"}});
    // The title's company is not found: the payer stays empty.
    mapeia(341, "30", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        host("DELETE FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
        // The mapping inside mapeia ran while the company still existed, and a payer already
        // filled stays. It must be emptied here, or the second mapping would leave the old name
        // and prove nothing about the missing company.
        c(f, "RAZAO_SOCIAL_PAGADOR")->Clear();
        f->MapeiaModalidadeCNAB();
        EXPECT_TRUE(c(f, "RAZAO_SOCIAL_PAGADOR")->IsNull());
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_SACADOR")->AsString(), "FORNECEDOR ABC LTDA");
    });
}

TEST_F(Favorecido, AStoredRowAndATablessBankKeepTheirFavouredData)
{
    titulo(1, {{"VALOR", 1000}});
    // Bank 1 with form 17 is a pair that leaves a new row without favoured data in the first test.
    // Here the row is stored, so the same mapping must leave Zeta and 123 alone.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, "
         "MODALIDADE_PAGAMENTO, RAZAO_SOCIAL_FAVORECIDO, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO) VALUES (5, 1, 100, 1, '17', 'Zeta', '123', 'F')");
    TQuery *m = modalidades(1);
    modal->expect([&](TForm *) {
        TF_Titulo_Pagar_Detalhe_Modalidade *f = form();
        // Confirms that the form edits the stored row; in an insert the new-row rules would apply.
        EXPECT_EQ(f->MainTable->State(), TDataSetState::dsEdit);
        f->MapeiaModalidadeCNAB();
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_FAVORECIDO")->AsString(), "Zeta");
        EXPECT_EQ(c(f, "CNPJ_CPF_FAVORECIDO")->AsString(), "123");
        f->MainTable->Cancel();
        return mrCancel;
    });
    form()->AlteraRegistro(m);
    m->CancelUpdates();
    novo(1, 104, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Typed before the mapping, on a new row this time, so only the bank's lack of a tab can
        // explain that the values stay.
        c(f, "RAZAO_SOCIAL_FAVORECIDO")->SetAsString("Zeta");
        c(f, "CNPJ_CPF_FAVORECIDO")->SetAsString("123");
        f->MapeiaModalidadeCNAB();
        EXPECT_EQ(c(f, "RAZAO_SOCIAL_FAVORECIDO")->AsString(), "Zeta");
        EXPECT_EQ(c(f, "CNPJ_CPF_FAVORECIDO")->AsString(), "123");
        return mrCancel;
    });
}

}  // namespace
