// Slips of an account flagged for the outside slip component: the account and document the slip
// service hands to the component's stand-in, the slip page it prints, and the refusals.
#include "GeracaoFixture.h"

#include <QRegularExpression>

using boletoteste::u;

// These tests run the slip service for title 501 on account 11, which is flagged for the
// component. Each one changes the settings it is about, then creates a form and starts the run.
// The account and document handed over are read back from the form's CobreBemX member, and the
// printing from the shell list of the base fixture. In the refusal cases the run ends in EAbort
// after a dialog text, and the shell list stays empty.
void PrintTo(const QString &texto, std::ostream *os);

// Adds the flagged account and its component settings to the rows of GeracaoBoleto, so the tests
// differ only in the setting each one changes.
class CobreBemX : public GeracaoBoleto {
protected:
    void SetUp() override
    {
        GeracaoBoleto::SetUp();
        // UTILIZA_COBREBEMX = 1 flags the account, and NOSSO_NUMERO_INI = 50 is why the first slip
        // is expected to carry number 50.
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, CODIGO_CEDENTE, "
             "DIGITO_CEDENTE, CODIGO_EMPRESA, UTILIZA_COBREBEMX, NOSSO_NUMERO_INI) VALUES (11, '999', '1', 1, 'Componente', '999', '1', 1, 1, 50)");
        host("UPDATE NOVRA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C'");
        // The daily interest of 1.5 here and the fine of 2 on the next statement are bare numbers.
        // CALCULO_MORA and CALCULO_MULTA decide whether each reaches the component as a percentage
        // or as an amount.
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 11, MORA_DIARIA = 1.5 WHERE SEQUENCIAL_TITULO_RECEBER = 501");
        host("UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET MULTA = 2");
        host("UPDATE NOVRA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '/opt/cobrebemx'");
        chave(10, 501);
        // The tests set their calculation method with UPDATE, which changes nothing on an empty
        // table, so one row has to exist. The NULL leaves the fine without a method.
        if (contar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA") == 0)
            host("INSERT INTO NOVRA.CONFIG_NOVRA (CALCULO_MULTA) VALUES (NULL)");
    }
    // The run of one title as the receivables dialog starts it (print).
    bool gera(TF_eDocImpressaoBoleto &f)
    {
        return f.GerarBoleto("M", "I", 0, QDate::currentDate(), "Justificativa", true, false, false);
    }
};

TEST_F(CobreBemX, FlaggedAccountPrintsItsSlipPageThroughTheComponent)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MULTA = 'METODO_A'");
    auto f = servico();
    gera(*f);
    ASSERT_TRUE(f->CobreBemX);
    const TCobreBemXContaCorrente &c = *f->CobreBemX;
    EXPECT_EQ(c.CodigoAgencia, "0057-3");
    EXPECT_EQ(c.NumeroContaCorrente, "999-1");
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, "CarnetReciboTopo");
    // The path in the parameters has no closing separator. The expected value shows one backslash
    // appended, and the logo's file name follows directly after it.
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras, "/opt/cobrebemx\\");
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, "/opt/cobrebemx\\BannerCBX.gif");
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.MargemSuperior, 3);
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoEmail.PadroesEmail.Assunto, u("Boleto de Cobrança"));
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoEmail.SMTP.Porta, 25);
    // An assertion that stops the test, because the reference taken next needs an element at index
    // 0.
    ASSERT_EQ(c.DocumentosCobranca.Count(), 1);
    const TCobreBemXDocumento &d = c.DocumentosCobranca.Itens[0];
    EXPECT_EQ(d.NossoNumero, "50");
    EXPECT_TRUE(d.CalculaDacNossoNumero);
    EXPECT_EQ(d.NomeSacado, "Acougue Sao Jorge");
    // The customer's number arrives as digits only, and in the company field, so the field for
    // persons stays empty.
    EXPECT_EQ(d.CNPJSacado, "98765432000110");
    EXPECT_TRUE(d.CPFSacado.isEmpty());
    EXPECT_EQ(d.DataVencimento, "10/05/2030");
    EXPECT_DOUBLE_EQ(d.ValorDocumento, 1000.0);
    // The fine as a percentage under method A; the interest as an amount.
    EXPECT_DOUBLE_EQ(d.PercentualMultaAtraso, 2.0);
    EXPECT_DOUBLE_EQ(d.valorMultaAtraso, 0.0);
    EXPECT_DOUBLE_EQ(d.ValorJurosDiaAtraso, 1.5);
    // The customer's address entry is filled in although sending by e-mail is switched off for the
    // document.
    EXPECT_EQ(d.ControleProcessamentoDocumento.EnviaEmail, 0);
    ASSERT_EQ(d.EnderecosEmailSacado.Itens.size(), 1);
    EXPECT_EQ(d.EnderecosEmailSacado.Itens[0].Nome, d.NomeSacado);

    // One slip page, printed without preview; the module's own slips store nothing for it.
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(shell[0].startsWith("print Tit50")) << shell[0].toStdString();
    const QByteArray pdf = lerArquivo(arquivos[0]);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Latin-1 maps each byte to one character, so the binary PDF can be searched as text. The
    // lookahead leaves out the /Pages tree node, so only real page objects are counted.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_TRUE(dialogs->shown.empty());  // no "no slip to print" after the component printed one
    // The number given to the component is also written back to the title.
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501").toString(), "50");
}

TEST_F(CobreBemX, BankTemplateChoosesTheCustomLayout)
{
    host("UPDATE NOVRA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = '<html>recibo</html>'");
    auto f = servico();
    gera(*f);
    ASSERT_TRUE(f->CobreBemX);
    EXPECT_EQ(f->CobreBemX->PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, "PadraoReciboPersonalizado");
    EXPECT_EQ(f->CobreBemX->PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado, "<html>recibo</html>");
    // Interest as a percentage under method C, the fine as an amount otherwise.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MORA = 'METODO_C'");
    // A second form runs the same title again after the method has changed. CALCULO_MULTA is not
    // set in this test, so the fine of 2 arrives as an amount.
    auto g = servico();
    gera(*g);
    const TCobreBemXDocumento &d = g->CobreBemX->DocumentosCobranca.Itens.at(0);
    EXPECT_DOUBLE_EQ(d.PercentualJurosDiaAtraso, 1.5);
    EXPECT_DOUBLE_EQ(d.ValorJurosDiaAtraso, 0.0);
    EXPECT_DOUBLE_EQ(d.valorMultaAtraso, 2.0);
    // Both runs printed, one shell entry each.
    EXPECT_EQ(shell.size(), 2);
}

TEST_F(CobreBemX, RefusalsPrintNothing)
{
    struct Caso {
        const char *preparo;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"UPDATE NOVRA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL", "É necessário informar o caminho das imagens nos Parâmetros Financeiro! "},
        {"UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '0000000' WHERE SEQUENCIAL_TITULO_RECEBER = 501",
         "Nosso Número em branco ou Inválido (0000000)"},
    };
    // The cases share one database and run in order, so what one case changes is still there for
    // the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        host(QString::fromUtf8(c.preparo));
        // Emptied so that the text compared below can only come from this case.
        dialogs->shown.clear();
        auto f = servico();
        EXPECT_THROW(gera(*f), EAbort);
        // The comparison is exact, including the blank that ends the first message.
        EXPECT_EQ(dialogs->lastText(), u(c.mensagem));
        EXPECT_TRUE(shell.isEmpty());
        // Puts the image path back, so that the second case is refused for its number and not for
        // the missing path.
        host("UPDATE NOVRA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '/opt/cobrebemx'");
    }
    // A programmatic identifier the runtime does not know.
    EXPECT_THROW(CriaObjetoCobreBemX("CobreBemX.Outro"), Exception);
}
