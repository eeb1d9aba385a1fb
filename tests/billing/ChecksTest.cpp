// The billing checks, each refusing and passing on a fixture of its own.
#include "BillingFixture.h"
#include "framework/U_Login_Confirmacao.h"

namespace {

// Opens the workspace over the seeded rows, so each test starts with company 1 in the company box
// and calls the form's checks directly.
class BillingChecks : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        f = abreWorkspace();
        // A fatal failure in SetUp makes googletest skip the test body, which is why the tests use
        // `f` without checking it.
        ASSERT_TRUE(f);
    }
    // The same object as the global F_Faturamento; the fixture does not delete it.
    TF_Faturamento *f = nullptr;
};

// Goes from the tax rule that asks for retained ICMS-ST, through the entry stock that must cover
// it, to the product's material, changing one row at a time so that each answer has a single
// cause.
TEST_F(BillingChecks, RetainedIcmsStRulesAndStockOfTheChosenCompany)
{
    // The rules hang on group 7, given to the product, and on category 1, which pedido() gives to
    // its orders. The two '060' rules differ in destination and in the flag.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 1)",
             "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MA', 'Maranhão', 2)",
             "UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 7",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CALCULA_ICMSST_RETIDO_ANT) VALUES (1, 7, 1, 1, '060', 1)",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CALCULA_ICMSST_RETIDO_ANT) VALUES (2, 7, 1, 2, '060', 0)",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CALCULA_ICMSST_RETIDO_ANT) VALUES (3, 7, 1, 1, '000', 1)",
         })
        host(sql);
    romaneio(501, 1, "", "", "");
    pedido(5011, 501, "L", 10, 1, 10);  // client in TO: the "060" rule asks for retained ICMS-ST
    pedido(5012, 501, "L", 10, 1, 11);  // client in MA: its rule does not
    romaneio(502, 1, "", "", "");
    pedido(5021, 502, "L", 10, 1, 11);
    // One order that asks for it is enough: 501 mixes both clients and answers 1, while 502 has
    // only the client in MA.
    EXPECT_EQ(f->UtilizaICMSSTRet(501), 1);
    EXPECT_EQ(f->UtilizaICMSSTRet(502), 0);

    // A load list of company 2 while the company box shows company 1: the stock is the chosen company's.
    romaneio(503, 2, "", "", "");
    pedido(5031, 503, "L", 10, 2);
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (1, 2)");
    host("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, VALOR_ICMS_ST_RETIDO, "
         "BASE_CALCULO_ICMS_ST_RETIDO) VALUES (1, 1, 501, 6, 5, 50)");
    host("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, VALOR_ICMS_ST_RETIDO, "
         "BASE_CALCULO_ICMS_ST_RETIDO) VALUES (2, 1, 501, 4, 0, 50)");  // nothing retained: not counted
    EXPECT_EQ(f->EmpresaSelecionada(), 1);
    // The order needs 10 units, while only 6 count, and those belong to company 2.
    EXPECT_FALSE(f->VerificaICMSRetido(503));
    // The limit is inclusive: 6 out of 6 passes and 6.5 does not. Company 1 has no entry note, so
    // the same 6 fails there.
    EXPECT_TRUE(f->ExisteQtdSuficiente(6, 501, 2));
    EXPECT_FALSE(f->ExisteQtdSuficiente(6.5, 501, 2));
    EXPECT_FALSE(f->ExisteQtdSuficiente(6, 501, 1));
    // With tax retained on the second item too, company 2 reaches 6 + 4 = 10, enough for the order
    // if its own company were the one looked at.
    host("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_ICMS_ST_RETIDO = 2 WHERE SEQUENCIAL_ITEM_ENTRADA = 2");
    EXPECT_FALSE(f->VerificaICMSRetido(503));  // the load list's own company has the 10, the chosen one none
    // Moving the note to company 1 puts the 10 units where the check looks, and 10 covers 10.
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 1");
    EXPECT_TRUE(f->VerificaICMSRetido(503));

    // A product without material is looked up as material 0: only a quantity of 0 passes.
    host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 102, 'Sem material')");
    romaneio(504, 1, "", "", "");
    pedido(5041, 504, "L");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_PEDIDO = 5041");
    EXPECT_EQ(f->RetornaMaterial(2), 0);
    EXPECT_EQ(f->RetornaMaterial(1), 501);
    // The product names its material by code: another material's id in the product does not count.
    host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (2, 502, 'Acém')");
    // The id points to material 1 (code 501) and the code to 502, so the answer tells which column
    // is followed.
    host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL, CODIGO_MATERIAL) VALUES (3, 103, 'Acém', 1, 502)");
    EXPECT_EQ(f->RetornaMaterial(3), 502);
    EXPECT_FALSE(f->VerificaICMSRetido(504));
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = 0 WHERE SEQUENCIAL_PEDIDO = 5041");
    EXPECT_TRUE(f->VerificaICMSRetido(504));
}

// The three switch values are tried in turn on one table, and the count after each call shows
// which of them wrote.
TEST_F(BillingChecks, AuditLineOnlyWithTheAuditSwitchAtZero)
{
    auto linhas = [this] { return hostScalar("SELECT COUNT(*) FROM NOVRA.LOG_NOVRA").toInt(); };
    f->GeraLogNovra(501);
    EXPECT_EQ(linhas(), 0);
    // NULL is not zero here: code that reads an empty switch as 0 would start writing audit lines.
    host("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = NULL");
    f->GeraLogNovra(501);
    EXPECT_EQ(linhas(), 0);
    host("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = 0");
    f->GeraLogNovra(501);
    // Fatal, because the row read below must exist.
    ASSERT_EQ(linhas(), 1);
    const db::ExecResult r = host("SELECT USUARIO, FORM, ACTION, OBSERVACAO, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL FROM NOVRA.LOG_NOVRA");
    const auto &row = r.result.rows[0];
    EXPECT_EQ(row[0].toString(), QStringLiteral("FATURISTA"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("F_Faturamento"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("Insert"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("SEQUENCIAL_ROMANEIO 501 - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque "
                                                "não foi encontrado quantidade suficiente de alguns produtos nas Notas de Entrada."));
    // The line records an event rather than a field's change, so the field and its old and new
    // values stay NULL.
    EXPECT_TRUE(row[4].isNull() && row[5].isNull() && row[6].isNull());
}

// Adds two logins, each tied to an employee row by user name, and three titles that must not count
// as debts. Any refusal therefore comes from a row the test itself adds.
class BillingDebtorClient : public BillingChecks {
protected:
    QString supervisor, conferente;  // the logins of the users with and without the right
    void SetUp() override
    {
        BillingChecks::SetUp();
        // The returned login is kept and used from here on, both in the employee row and in the
        // login form, instead of the name passed in.
        supervisor = database.makeUser(QStringLiteral("SUPERVISOR"), QStringLiteral("Sup3r-Visor"));
        conferente = database.makeUser(QStringLiteral("CONFERENTE"), QStringLiteral("C0nf-erente"));
        const QString funcionario = QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
                                                   "VALUES (:ID, :NOME, :USUARIO, :PERMITE)");
        host(funcionario, {{"ID", 1}, {"NOME", "Supervisor"}, {"USUARIO", supervisor}, {"PERMITE", 1}});
        host(funcionario, {{"ID", 2}, {"NOME", "Conferente"}, {"USUARIO", conferente}, {"PERMITE", 0}});
        // Not overdue: due today, paid, or of another company.
        titulo(1, 10, "TRUNC(SYSDATE)", "NULL", 1);
        titulo(2, 10, "TRUNC(SYSDATE) - 10", "TRUNC(SYSDATE) - 2", 1);
        titulo(3, 10, "TRUNC(SYSDATE) - 10", "NULL", 2);
    }
    // Due and payment dates are SQL expressions, with "NULL" for an unpaid title. `seq` is the key
    // and also makes the title number, T-4 for 4.
    void titulo(int seq, int cliente, const char *vencimento, const char *baixa, int empresa)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, NUMERO_TITULO, "
                            "DATA_VENCIMENTO, DATA_BAIXA, VALOR, CODIGO_EMPRESA_LOCAL) VALUES (%1, 1, %2, 'T-%1', %3, %4, 100, %5)")
                 .arg(seq)
                 .arg(cliente)
                 .arg(QLatin1String(vencimento), QLatin1String(baixa))
                 .arg(empresa));
    }
    // Types a user and password into the supervisor login and confirms.
    void login(const QString &usuario, const QString &senha)
    {
        // Queued now and run when the login form opens, after this method has returned, so the
        // texts are captured by copy. The handler answers mrNone and leaves the outcome to the
        // button's click.
        modal->expect([usuario, senha](TForm *) {
            F_Login_Confirmacao->Usuario->SetText(usuario);
            F_Login_Confirmacao->Senha->SetText(senha);
            F_Login_Confirmacao->B_OK->Click();
            return mrNone;
        });
    }
    QString pergunta(const QString &cliente, int diasAtras)
    {
        // Counts from the server's date, as the titles' SYSDATE does. A negative `diasAtras` gives
        // a date ahead: -20 is twenty days from today.
        return QStringLiteral("O cliente \"") + cliente + QStringLiteral("\" possui título vencido desde ")
               + DataHoraServidor().date().addDays(-diasAtras).toString("dd/MM/yyyy")
               + QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    }
};

// Walks through the outcomes in order: switch off, no overdue title, question declined, login
// without the right, login cancelled, login with the right. Answers are queued before each call
// because the boxes open inside it.
TEST_F(BillingDebtorClient, OverdueDebtsNeedASupervisorsRelease)
{
    // Without the company's switch nothing is asked, whatever the client owes.
    titulo(4, 10, "TRUNC(SYSDATE) - 1", "NULL", 1);
    EXPECT_TRUE(f->VerificaClienteDevedor(1, 10));
    // When nobody has to release the order, the current user is recorded as the one who included
    // it.
    EXPECT_EQ(f->usuarioInclusaoRomaneio, QStringLiteral("FATURISTA"));
    // The two times are read at different moments, so a difference of up to two seconds is
    // accepted.
    EXPECT_LE(qAbs(f->dataInclusaoRomaneio.secsTo(DataHoraServidor())), 2);

    host("UPDATE NOVRA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    // Leaves only the three titles from SetUp, one of them due today.
    host("DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 4");
    EXPECT_TRUE(f->VerificaClienteDevedor(1, 10));  // due today is not overdue

    // Titles one and three days overdue; the question must quote the three.
    titulo(4, 10, "TRUNC(SYSDATE) - 1", "NULL", 1);
    titulo(5, 10, "TRUNC(SYSDATE) - 3", "NULL", 1);
    dialogs->expect(IDNO);
    EXPECT_FALSE(f->VerificaClienteDevedor(1, 10));
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral(".:Aviso:."));
    EXPECT_EQ(dialogs->lastText(), pergunta("10 - Açougue Teste", 3));  // the oldest debt
    // Declining the question ends the check before any login form opens.
    EXPECT_TRUE(modal->shown.isEmpty());

    // A user without the right is refused with the error box.
    dialogs->expect(IDYES);
    login(conferente, QStringLiteral("C0nf-erente"));
    EXPECT_FALSE(f->VerificaClienteDevedor(1, 10));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!"));
    // The global is null again after the login, so a later call cannot meet a stale form.
    EXPECT_EQ(F_Login_Confirmacao, nullptr);

    // Cancelling the login answers False.
    dialogs->expect(IDYES);
    // The question is accepted but the login is not, and the order stays out.
    modal->expect([](TForm *) {
        F_Login_Confirmacao->B_Cancela->Click();
        return mrNone;
    });
    EXPECT_FALSE(f->VerificaClienteDevedor(1, 10));

    dialogs->expect(IDYES);
    login(supervisor, QStringLiteral("Sup3r-Visor"));
    EXPECT_TRUE(f->VerificaClienteDevedor(1, 10));
    // The releasing supervisor replaces the session's user as the one recorded.
    EXPECT_EQ(f->usuarioInclusaoRomaneio, supervisor);
    // One login each for the user without the right, the cancelled one and the supervisor; the
    // declined question opened none.
    EXPECT_EQ(modal->shown.size(), 3);
    EXPECT_EQ(F_Login_Confirmacao, nullptr);
}

// Client 11 owes no title, so the answer depends on the cheque's movements alone.
TEST_F(BillingDebtorClient, ReturnedChequesCountAsDebts)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    host("INSERT INTO NOVRA_FIN.MOTIVO_DEVOLUCAO (ID_MOTIVO_DEVOLUCAO, DESCRICAO) VALUES (11, 'Sem fundos')");
    // Due in twenty days, so the cheque cannot count as overdue by its date.
    host("INSERT INTO NOVRA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VENCIMENTO, VALOR, CODIGO_EMPRESA_LOCAL) "
         "VALUES (1, 11, 850012, TRUNC(SYSDATE) + 20, 300, 1)");
    // A cheque merely deposited is no debt.
    host("INSERT INTO NOVRA_FIN.MOVIMENTO_CHEQUE_PRE (ID_MOVIMENTO_CHEQUE_PRE, SEQUENCIAL_CHEQUE_PRE, TIPO) VALUES (1, 1, 1)");
    EXPECT_TRUE(f->VerificaClienteDevedor(1, 11));
    // The return, movement type 2 with its reason, is what turns the same cheque into a debt.
    host("INSERT INTO NOVRA_FIN.MOVIMENTO_CHEQUE_PRE (ID_MOVIMENTO_CHEQUE_PRE, SEQUENCIAL_CHEQUE_PRE, TIPO, ID_MOTIVO_DEVOLUCAO) VALUES (2, 1, 2, 11)");
    dialogs->expect(IDNO);
    EXPECT_FALSE(f->VerificaClienteDevedor(1, 11));
    // The question quotes the cheque's own due date, although that lies twenty days ahead.
    EXPECT_EQ(dialogs->lastText(), pergunta("11 - Mercado Teste", -20));
}

// Two load lists serve all three checks: 505 mixes modalities and has one order charging freight,
// while 506 has one modality and no charge.
TEST_F(BillingChecks, FreightModalitiesSlaughterTransferAndFreightToTheClient)
{
    romaneio(505, 1, "", "", "");
    pedido(5051, 505, "L", 10, 1, 10, "CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA", "0, 0");
    pedido(5052, 505, "L", 10, 1, 10, "CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA", "NULL, 1");
    romaneio(506, 1, "", "", "");
    pedido(5061, 506, "L", 10, 1, 10, "CODIGO_MODALIDADE_FRETE", "1");
    pedido(5062, 506, "L", 10, 1, 10, "CODIGO_MODALIDADE_FRETE", "1");

    // With the company's check off anything goes.
    EXPECT_TRUE(f->ValidaModalidadeFreteRomaneio(505));
    host("UPDATE NOVRA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    // The workspace keeps this switch from its last reading, so the UPDATE alone would not reach
    // the check.
    f->combo_empresasCloseUp(f->combo_empresas);  // rereads the company's parameters
    EXPECT_FALSE(f->ValidaModalidadeFreteRomaneio(505));  // modality 0 and none are two
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                                                  "diferentes. Verifique!"));
    // The number of boxes so far; the accepted load lists below must not add one.
    const size_t caixas = dialogs->shown.size();
    EXPECT_TRUE(f->ValidaModalidadeFreteRomaneio(506));
    EXPECT_TRUE(f->ValidaModalidadeFreteRomaneio(999));  // no order
    EXPECT_EQ(dialogs->shown.size(), caixas);

    EXPECT_FALSE(f->RomaneioOrdemTransferenciaAbate(505));
    // A transfer order naming the load list is all that changes between the two answers.
    host("INSERT INTO NOVRA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (1, 505)");
    EXPECT_TRUE(f->RomaneioOrdemTransferenciaAbate(505));
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de Transferência Abate"));

    EXPECT_TRUE(f->cobrarFreteCliente(505));  // one order of two charges it
    EXPECT_FALSE(f->cobrarFreteCliente(506));
    // A load list without orders charges nothing.
    EXPECT_FALSE(f->cobrarFreteCliente(999));
}

// Carrier 1 has company 1's CNPJ with punctuation, carrier 2 has company 2's in digits only, and
// carrier 3 has neither. The first two must both be recognised as the firm's own, so the
// third-party check has to compare without punctuation.
TEST_F(BillingChecks, CarriersOfTheFirmAndAutomaticMdfe)
{
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, GERAR_CONHECIMENTO_TRANSPORTE, GERA_MDFE_AUTOMATICO) "
         "VALUES (1, 'Frota própria', '11.222.333/0001-81', 1, 1)");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, GERAR_CONHECIMENTO_TRANSPORTE) "
         "VALUES (2, 'Frota da Agro', '60701190000104', 0)");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, GERAR_CONHECIMENTO_TRANSPORTE) "
         "VALUES (3, 'Transportes Terceiros', '33.000.167/0001-01', 1)");
    struct Caso {
        double transportadora;
        bool terceira;
        double conhecimento;
    };
    // Carrier 999 does not exist: it is not third-party, and its flag reads as 0.
    for (const Caso &c : {Caso{1, false, 1}, Caso{2, false, 0}, Caso{3, true, 1}, Caso{999, false, 0}}) {
        // Neither 0 nor 1, so a call that left the field untouched would fail the check below, and
        // no value carries over from the previous case.
        f->transp_conhecimento_tr = -1;
        EXPECT_EQ(f->TransportadoraTerceira(c.transportadora), c.terceira) << c.transportadora;
        EXPECT_EQ(f->transp_conhecimento_tr, c.conhecimento) << c.transportadora;
    }
    EXPECT_TRUE(f->UtilizaMDFeAutomatico(1));
    EXPECT_FALSE(f->UtilizaMDFeAutomatico(2));  // its own carrier is registered by digits only
    // An empty flag counts as off.
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET GERA_MDFE_AUTOMATICO = NULL WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    EXPECT_FALSE(f->UtilizaMDFeAutomatico(1));
}

// The answer needs a whole chain: an item tied to a product account entry, a lot shipped from that
// item, and a material with an EFD item type. The test completes the chain and then removes one
// link.
TEST_F(BillingChecks, ReclassifiedItemsOfALoadList)
{
    romaneio(507, 1, "", "", "");
    pedido(5071, 507, "L");
    // Item 50710 is the one pedido(5071, ...) created, ten times the order's number; the lot must
    // name that key to belong to the load list.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO, DESCRICAO) VALUES (1, '04', 'Produto acabado')",
             "INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA) VALUES (1, 1, 1)",
             "UPDATE NOVRA_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 1 WHERE SEQUENCIAL_PEDIDO = 5071",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (1, 50710, 1, 20)",
         })
        host(sql);
    EXPECT_FALSE(f->RomaneioPossuiReclassificacao(507));  // the material has no EFD item type
    // Supplies the last link, and the answer turns to True with nothing else changed.
    host("UPDATE NOVRA_MAT.MATERIAL SET ID_TIPO_ITEM_EFD = 1");
    EXPECT_TRUE(f->RomaneioPossuiReclassificacao(507));
    host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE");
    EXPECT_FALSE(f->RomaneioPossuiReclassificacao(507));  // nothing shipped from it
}

}  // namespace
