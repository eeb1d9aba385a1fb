// The rules of the receivable title record run by the list's query: a new title's defaults and
// stored row, the emission window, the advance limit, the account validation with its
// correspondent bank, the prorogated due date, the invoice relation and the refusals.
#include "TituloReceberFixture.h"
#include "print/PageDocument.h"

namespace {

// Adds two banks, their branches and three accounts to the base fixture's data, and gives the
// tests two ways to a row: abre() opens a stored title, novo() starts one that is not posted yet.
// Both work on the list's own query, so its events run as they do on the screen, and a test then
// ends the row through grava(), Post() or postRecusado().
class RegrasReceber : public TituloReceberFixture {
protected:
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        // Banks go in before branches and branches before accounts, as each row names the one
        // above it. Account 100 (bank 1, flagged as correspondent) points to account 200 of bank
        // 2, which is what moves a title from one pair to the other. Account 300 differs from 200
        // in two ways: it is of company 2 and it is inactive.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'TIT', 'Título')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE) VALUES (1, 'Banco Um', 1)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'Banco Dois')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (10, 1, '0010')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (20, 2, '0020')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, "
                 "SEQ_CONTA_CORRESPONDENTE, ATIVA) VALUES (100, '1111', 'Conta Um', 10, 1, 200, 'S')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) "
                 "VALUES (200, '2222', 'Conta Dois', 20, 1, 'S')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) "
                 "VALUES (300, '3333', 'Conta Encerrada', 20, 2, 'N')",
             })
            host(QString::fromUtf8(sql));
    }

    // The list opened on one title, as another screen opens it.
    TQuery *abre(double chave)
    {
        // The query belongs to the list and is used again by each call, so a pointer kept from an
        // earlier abre() or novo() shows the new row once this returns. End any pending edit
        // first, as the tests do with Cancel().
        TF_Titulo_Receber_Novo *l = lista();
        TQuery *q = l->Q_Titulo_Receber;
        // The parameters count only from the next Open(), so a result left from an earlier call
        // has to be closed before they are set.
        q->Close();
        q->ParamByName("CHAVE")->SetAsFloat(chave);
        // Company 0 is the key behind "<Todas>" in the company box. With all three states set to
        // "S" as well, neither the company nor the state can hide the title, so a settled one such
        // as 71 opens too.
        q->ParamByName("EMPRESA")->SetAsFloat(0);
        for (const char *p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q->ParamByName(p)->SetAsString("S");
        q->Open();
        // This check does not stop the test: a key that is not found is reported here, and the row
        // is still returned.
        EXPECT_EQ(q->RecordCount(), 1);
        return q;
    }

    // A working day some days ahead, which the finance calendar leaves as it is.
    static QDate diaUtil(int dias)
    {
        // Days 6 and 7 of Qt's week are Saturday and Sunday, so the date only ever moves forward:
        // if today plus 10 is a Saturday, the result is the Monday, 12 days ahead. Holidays are
        // not looked at; a test that inserts one must expect the move itself.
        QDate d = QDate::currentDate().addDays(dias);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d;
    }
    // Date fields are given midnight, so no time of day gets into a comparison with a stored date.
    static QVariant data(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

    // A new manual title of client 20 and commitment 500, not yet posted.
    TQuery *novo(double valor = 250)
    {
        // Show() comes first because it opens the query that Insert() needs. The title's company
        // is taken from the company box at the insert, so a test that wants another company sets
        // the box before calling this.
        TF_Titulo_Receber_Novo *l = lista();
        l->Show();
        TQuery *q = l->Q_Titulo_Receber;
        // Insert() draws the key and fills the defaults, so the values below must come after it.
        // It also lets the tests read CHAVE before anything is posted.
        q->Insert();
        q->FieldByName("NUMERO_TITULO")->SetAsString("M-1");
        q->FieldByName("CODIGO_CLIENTE")->SetAsFloat(20);
        q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(500);
        q->FieldByName("VALOR")->SetAsFloat(valor);
        // Both due dates get the same working day; a test that changes only DATA_VENCIMENTO can
        // then tell whether the original stayed behind.
        q->FieldByName("DATA_VENCIMENTO")->SetValue(data(diaUtil(10)));
        q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetValue(data(diaUtil(10)));
        return q;
    }
};

TEST_F(RegrasReceber, ANewTitleTakesTheDefaultsAndIsStoredPendingApproval)
{
    TF_Titulo_Receber_Novo *l = lista();
    l->Show();
    // The box is set before novo() inserts. novo() calls Show() once more on the list already
    // shown, and the choice of company 2 has to survive that.
    l->DBLookupComboBox1->SetKeyValue(2);
    TQuery *q = novo();
    const int chave = q->FieldByName("CHAVE")->AsInteger();
    EXPECT_GT(chave, 0);
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), QStringLiteral("D"));
    EXPECT_EQ(q->FieldByName("MANUAL")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("SITUACAO_APROVACAO")->AsString(), QStringLiteral("P"));
    EXPECT_EQ(q->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), QStringLiteral("Pendente"));
    EXPECT_EQ(q->FieldByName("CODIGO_ESPECIE")->AsString(), QStringLiteral("TIT"));  // the greatest code
    EXPECT_EQ(q->FieldByName("DESCRICAO_ESPECIE_TITULO")->AsString(), QStringLiteral("Título"));
    EXPECT_EQ(q->FieldByName("CODIGO_INDICE")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("CIFRA_MOEDA_NACIONAL")->AsString(), QStringLiteral("R$"));
    // The row carries "." as the bank's number while it is edited, but the table must get null, as
    // checked after the save.
    EXPECT_EQ(q->FieldByName("NUMERO_TITULO_BANCO")->AsString(), QStringLiteral("."));
    // The emission date is compared with the server's day, not with the workstation day that
    // colours the list's rows.
    EXPECT_EQ(q->FieldByName("DATA_EMISSAO")->AsDateTime().date(), DataHoraServidor().date());
    grava(q);
    EXPECT_EQ(armazenado(chave, "SITUACAO_APROVACAO").toString(), QStringLiteral("P"));
    EXPECT_EQ(armazenado(chave, "MANUAL").toInt(), 1);
    EXPECT_EQ(armazenado(chave, "SEQUENCIAL_ESPECIE_TITULO").toInt(), 2);
    EXPECT_EQ(armazenado(chave, "USUARIO_CRIACAO").toString(), UsuarioBanco());
    EXPECT_TRUE(armazenado(chave, "NUMERO_TITULO_BANCO").isNull());
    EXPECT_EQ(armazenado(chave, "DESCONTO").toDouble(), 0.0);  // empty amounts are stored as 0
    EXPECT_EQ(armazenado(chave, "VALOR").toDouble(), 250.0);
    EXPECT_EQ(armazenado(chave, "CODIGO_EMPRESA").toInt(), 2);

    // With "<Todas>" the title is the current company's.
    l->DBLookupComboBox1->SetKeyValue(0);
    // Only the default is of interest here, so this second row is cancelled and never reaches the
    // table.
    q->Insert();
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsFloat(), EmpresaAtual().toDouble());
    q->Cancel();
}

TEST_F(RegrasReceber, EachRefusedPostKeepsTheRowInEditWithItsMessage)
{
    // One row goes through all the refusals. Each broken rule is put right before the next is
    // broken, because a rule still broken could answer first with its own message and hide the one
    // under test.
    TQuery *q = novo();
    q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(501);
    postRecusado(q, QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(500);
    q->FieldByName("ORIGEM")->SetAsString("F");
    postRecusado(q, QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"));
    q->FieldByName("ORIGEM")->SetAsString("D");
    // The parameter row is for company 1, the company this title takes with "<Todas>" in the box.
    // It is switched off again below so that the later posts are not stopped by the missing cost
    // object.
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_OBJETO_CUSTO) VALUES (1, 1)");
    postRecusado(q, QStringLiteral("Objeto de Custo Obrigatório"));
    host("UPDATE NOVRA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 0");
    // The client itself is untouched: it is linked to an entity with ATIVA 0, and that alone
    // refuses the post. Linking it back to entity 800 lifts the refusal.
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (900, 'Boi', 0)");
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_ENTIDADE = 900 WHERE CODIGO_CLIENTE = 20");
    q->FieldByName("RAZAO_SOCIAL_CLIENTE")->SetAsString("CARNES BOI LTDA");
    postRecusado(q, QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_ENTIDADE = 800 WHERE CODIGO_CLIENTE = 20");
    q->Post();
    // novo() sets no description, so the text found here was filled in by the post from the
    // client's name.
    EXPECT_EQ(q->FieldByName("DESCRICAO_TITULO")->AsString(), QStringLiteral("CARNES BOI LTDA"));
}

// In the unified chart the commitment names an accounting account, and every post answers to
// it: a new manual title and a stored one (as a billing run leaves it) alike.
TEST_F(RegrasReceber, InTheUnifiedChartEveryPostAnswersToTheAccountingAccount)
{
    // This one message answers for several causes: no account, an account of an unrelated company,
    // an inactive or non-financial commitment, and an account with children. The text does not
    // tell them apart, so each step below must leave exactly one of them in force.
    const QString invalida = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                            "É necessário configurá-la no cadastro de Plano de Contas! ");
    const QString naoPermitido = QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    host("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 1");
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_OBJETO_CUSTO) VALUES (1, 1)");
    TQuery *q = novo();
    // Commitment 500 names no account of company 1 yet.
    postRecusado(q, invalida);
    // Account '500' (key 7001) of company 3, the parent of company 1 once the branch is known.
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) "
         "VALUES (7001, '500', 'Receita de vendas', 3, 1)");
    // The account now exists, but company 3 is not yet known as the parent of company 1, so the
    // answer stays the same until the FILIAL row is added.
    postRecusado(q, invalida);
    host("INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (3, 1)");
    // Two cost objects of the account, one of them inactive, and one of no account.
    host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (41, 'Abate', 1)");
    host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (42, 'Desossa', 0)");
    host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (43, 'Graxaria', 1)");
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7001, 41)");
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7001, 42)");
    // Getting this message instead of the account's shows that the account is now accepted and the
    // check has moved on to the cost object.
    postRecusado(q, QStringLiteral("Objeto de Custo Obrigatório"));
    // The two objects fail for different reasons: 43 is active but not linked to account 7001, 42
    // is linked but inactive. Only 41 is both.
    for (int objeto : {43, 42}) {
        q->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsFloat(objeto);
        postRecusado(q, naoPermitido);
    }
    q->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsFloat(41);
    // The commitment itself: inactive, then not financial.
    host("UPDATE NOVRA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 500");
    postRecusado(q, invalida);
    // ATIVO goes back to 1 in the same statement, so the financial flag is the only reason left
    // for the refusal.
    host("UPDATE NOVRA_GER.EMPENHO SET ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = 0 WHERE CODIGO_EMPENHO = 500");
    postRecusado(q, invalida);
    host("UPDATE NOVRA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 1 WHERE CODIGO_EMPENHO = 500");
    // An account with children takes no entries.
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, CODIGO_CONTA_PAI) "
         "VALUES (7002, '500.1', 'Receita de vendas - Sul', 3, 7001)");
    // Account 7002 names 7001 as its parent, which turns 7001 from an entry account into a group.
    // Deleting it makes 7001 usable again for the save below.
    postRecusado(q, invalida);
    host("DELETE FROM NOVRA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = 7002");
    const int chave = q->FieldByName("CHAVE")->AsInteger();
    grava(q);
    EXPECT_EQ(armazenado(chave, "CODIGO_OBJETO_CUSTO").toInt(), 41);

    // A stored title no editor's commitment exit has passed: without a cost centre its cost
    // object is emptied; a commitment gone inactive refuses its next post.
    titulo(88, {{"CODIGO_OBJETO_CUSTO", 43}});
    // The obligation set for company 1 at the start is still on. With POSSUI_CENTRO_CUSTO at 0 it
    // no longer applies: object 43, which has no link to the account, is emptied rather than
    // refused, and the title is saved without one.
    host("UPDATE NOVRA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0");
    host("DELETE FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO");
    TQuery *r = abre(88);
    r->Edit();
    r->FieldByName("VALOR")->SetAsFloat(120);
    grava(r);
    EXPECT_TRUE(armazenado(88, "CODIGO_OBJETO_CUSTO").isNull());
    EXPECT_EQ(armazenado(88, "VALOR").toDouble(), 120);
    host("UPDATE NOVRA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 500");
    r = abre(88);
    r->Edit();
    r->FieldByName("VALOR")->SetAsFloat(130);
    postRecusado(r, invalida);
    // The refused row is still in edit with 130 in it. Cancelling drops that value, and the table
    // must still hold the 120 of the save before.
    r->Cancel();
    EXPECT_EQ(armazenado(88, "VALOR").toDouble(), 120);
}

TEST_F(RegrasReceber, TheEmissionWindowCountsBackFromTheServerDay)
{
    // With 5 days both ends of the window are allowed: if the server's day is the 20th, the 15th
    // is accepted and the 14th is refused.
    host("INSERT INTO NOVRA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    TQuery *q = novo();
    // This local hides the fixture's hoje, which is the workstation day. The window is measured
    // from the server's day.
    const QDate hoje = DataHoraServidor().date();
    q->FieldByName("DATA_EMISSAO")->SetValue(data(hoje.addDays(-6)));
    postRecusado(q, QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + hoje.addDays(-5).toString("dd/MM/yyyy") +
                        QStringLiteral(" e ") + hoje.toString("dd/MM/yyyy"));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Atenção"));
    q->FieldByName("DATA_EMISSAO")->SetValue(data(hoje.addDays(-5)));
    q->Post();
    q->Edit();
    q->FieldByName("DATA_EMISSAO")->SetValue(data(hoje.addDays(-30)));
    q->Post();  // only a title being inserted is held to the window
}

TEST_F(RegrasReceber, AnAdvanceIsNeverReimbursedPastItsValue)
{
    host("INSERT INTO NOVRA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO, DATA_CRIACAO) "
         "VALUES (1, 900, 1000, TO_DATE('01/12/2026', 'DD/MM/YYYY'))");
    host("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (1, 900, 300)");
    // Title 50 already takes 500 of the advance of 1000, and 300 counts as paid, which leaves 200
    // for title 51. Title 51 starts at 0 so that its own stored value adds nothing to the sum.
    titulo(50, {{"VALOR", 500}});
    titulo(51, {{"VALOR", 0}});
    host("INSERT INTO NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 50)");
    host("INSERT INTO NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 51)");
    TQuery *q = abre(51);
    q->Edit();
    q->FieldByName("VALOR")->SetAsFloat(200.01);
    // 200.01 + 500 of the other title + 300 paid = 1000.01 over 1000.00.
    postRecusado(q, QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia 01/12/2026.A somatória dos ressarcimentos: 700,01 "
                                   "com valor compensado :300,00, ultrapassa o valor do adiantamento:1000,00. Por Favor, verifique!"));
    // 200 + 500 + 300 is exactly 1000, and a sum equal to the advance is accepted: only going past
    // it is refused.
    q->FieldByName("VALOR")->SetAsFloat(200);
    grava(q);
    EXPECT_EQ(armazenado(51, "VALOR").toDouble(), 200.0);
    // The form's advance id has to be back at 0 after the save, so that it does not carry over to
    // the next title.
    EXPECT_EQ(lista()->id_adiantamento_fornecedor, 0.0);
}

TEST_F(RegrasReceber, ACorrespondentBankMovesTheTitleAndThePairIsKept)
{
    titulo(60, {{"CODIGO_BANCO", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 100}});
    TQuery *q = abre(60);
    q->Edit();
    // No field is changed: posting alone moves the title. Bank 1 and account 100 give way to bank
    // 2 and account 200, and the pair it came with goes to the correspondent columns.
    grava(q);
    auto par = [&] {
        return QStringList{armazenado(60, "CODIGO_BANCO").toString(), armazenado(60, "SEQUENCIAL_CONTA_CORRENTE").toString(),
                           armazenado(60, "BANCO_CORRESPONDENTE").toString(), armazenado(60, "SEQ_CONTA_CORRESPONDENTE").toString()};
    };
    EXPECT_EQ(par(), (QStringList{"2", "200", "1", "100"}));
    EXPECT_EQ(q->FieldByName("NOME_CONTA_CORRENTE")->AsString(), QStringLiteral("Conta Dois"));
    EXPECT_EQ(q->FieldByName("NUMERO_CONTA_CORRES")->AsString(), QStringLiteral("1111"));
    EXPECT_EQ(q->FieldByName("NOME_BANCO_CORRESPONDENTE")->AsString(), QStringLiteral("Banco Um"));
    q = abre(60);
    q->Edit();
    // The second save starts from the moved title. It must neither swap the pair back nor write 2
    // and 200 over the correspondent columns, so par() gives the same four values as before.
    q->FieldByName("VALOR")->SetAsFloat(120);
    grava(q);
    EXPECT_EQ(par(), (QStringList{"2", "200", "1", "100"}));

    // An account of another bank is refused and emptied.
    q = abre(60);
    q->Edit();
    // Account 200 belongs to branch 20 of bank 2. Its key and its number agree with each other, so
    // bank 1 is the only thing wrong.
    q->FieldByName("CODIGO_BANCO")->SetAsFloat(1);
    q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(200);
    q->FieldByName("NUMERO_CONTA")->SetAsString("2222");
    postRecusado(q, QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
    EXPECT_TRUE(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->IsNull());
    // Besides emptying the account, the refusal leaves this flag set on the form.
    EXPECT_TRUE(lista()->PesquisarConta);
    q->Cancel();
    // With the local companies in use, an account of another company is refused.
    host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_EMPRESA_LOCAL = 1");
    q = abre(60);
    q->Edit();
    // Account 300 is of bank 2, the bank stored in the title, so the bank check has nothing
    // against it. It is inactive as well, but the company is what the message must name.
    q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(300);
    q->FieldByName("NUMERO_CONTA")->SetAsString("3333");
    postRecusado(q, QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
    q->Cancel();
}

// An emptied account number with a changed key on a correspondent title: an inactive stored
// account is refused, an active one is a valid choice and the account data are emptied.
TEST_F(RegrasReceber, AnEmptiedNumberRefusesOnlyAnInactiveStoredAccount)
{
    titulo(61, {{"CODIGO_BANCO", 2}, {"BANCO_CORRESPONDENTE", 1}});
    for (int conta : {300, 200}) {
        TQuery *q = abre(61);
        q->Edit();
        q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(conta);
        // The key is set while the number is empty, so the two contradict each other. For the
        // active account 200 the empty number wins: the title is stored with no account and
        // without its correspondent bank 1.
        q->FieldByName("NUMERO_CONTA")->Clear();
        if (conta == 300) {
            postRecusado(q, QStringLiteral("Número da conta inválido! Verifique!"));
            EXPECT_TRUE(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->IsNull());
            q->Cancel();
            // old_conta is kept on the form, which both passes share, so it is put back to 0
            // before the title is opened again for account 200.
            lista()->old_conta = 0;
        } else {
            grava(q);
            EXPECT_TRUE(armazenado(61, "SEQUENCIAL_CONTA_CORRENTE").isNull());
            EXPECT_TRUE(armazenado(61, "BANCO_CORRESPONDENTE").isNull());
        }
    }
}

TEST_F(RegrasReceber, ADueDateTheCalendarMovesIsStoredMoved)
{
    // The holiday is placed on a weekday, so only the FERIADO row can move the due date. If it
    // falls on a Friday, the expected day is the Monday, three days later. It cannot meet the
    // original due date, which is at most 12 days ahead while this one is at least 20.
    const QDate feriado = diaUtil(20);
    QDate seguinte = feriado.addDays(1);
    while (seguinte.dayOfWeek() > 5)
        seguinte = seguinte.addDays(1);
    host("INSERT INTO NOVRA_FIN.FERIADO (DATA, DESCRICAO) VALUES (:d, 'Feriado')", {{"d", data(feriado)}});
    TQuery *q = novo();
    const int chave = q->FieldByName("CHAVE")->AsInteger();
    q->FieldByName("DATA_VENCIMENTO")->SetValue(data(feriado));
    grava(q);
    EXPECT_EQ(armazenado(chave, "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')").toString(), seguinte.toString("dd/MM/yyyy"));
    // Only the due date moves; the original one keeps the day novo() gave it.
    EXPECT_EQ(armazenado(chave, "TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY')").toString(), diaUtil(10).toString("dd/MM/yyyy"));
}

TEST_F(RegrasReceber, TheInvoiceRelationIsWrittenOnceThenUpdatedAndOnlyForItsOpener)
{
    auto relacoes = [&](int chave) {
        return hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c", {{"c", chave}}).toInt();
    };
    TQuery *q = novo();
    const int avulso = q->FieldByName("CHAVE")->AsInteger();
    grava(q);
    EXPECT_EQ(relacoes(avulso), 0);  // no invoice opened the list

    // The invoice link is form state and must be set before the post that writes the relation row.
    // The title saved above had none, hence its count of 0.
    lista()->RelacionaComNota(7, 70);
    q->Insert();
    q->FieldByName("CODIGO_CLIENTE")->SetAsFloat(20);
    q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(500);
    q->FieldByName("DATA_VENCIMENTO")->SetValue(data(diaUtil(10)));
    const int chave = q->FieldByName("CHAVE")->AsInteger();
    grava(q);
    ASSERT_EQ(relacoes(chave), 1);
    EXPECT_FALSE(hostScalar("SELECT ID_RELACIONAMENTO_TITULO_RECEB FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c",
                            {{"c", chave}})
                     .isNull());
    // The same title is saved under another first number, 7 becoming 8. The count stays at 1 and
    // SEQUENCIAL_PEDIDO reads 8, so the existing row was updated and no second one added.
    lista()->RelacionaComNota(8, 70);
    q = abre(chave);
    q->Edit();
    grava(q);
    EXPECT_EQ(relacoes(chave), 1);
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c", {{"c", chave}})
                  .toInt(),
              8);
}

// The relation row goes in the save's transaction: a save that fails leaves none.
TEST_F(RegrasReceber, AFailedSaveLeavesNoRelationRow)
{
    lista()->RelacionaComNota(7, 70);
    TQuery *q = novo();
    const int chave = q->FieldByName("CHAVE")->AsInteger();
    // The stored title is added after novo() has drawn the key and before the save, so the clash
    // shows up only when the row is written.
    titulo(chave);  // the key is taken: the title's insert fails
    EXPECT_ANY_THROW(grava(q));
    // The whole table is counted, without a key, so a relation row left under any title would be
    // noticed.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER").toInt(), 0);
}

}  // namespace

namespace {

// Adds nothing to its base; it only gives the approval tests a suite name of their own, with the
// same data and helpers.
class AprovacaoReceber : public RegrasReceber {};

TEST_F(AprovacaoReceber, SendingFilesTheReportWithTheSituationAndReturningReopens)
{
    titulo(70, {{"MANUAL", 1}, {"SITUACAO_APROVACAO", "P"}, {"OBSERVACAO", "Venda de sebo"}});
    TF_Titulo_Receber_Novo *l = lista();
    TQuery *q = abre(70);
    // The answer has to be queued before the call, because the question is asked and answered
    // inside it.
    dialogs->expect(IDYES);
    ASSERT_TRUE(l->AlteraSituacaoAprovacao("F"));
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?"));
    // The "F" passed in is the action, not the new state: a title sent for approval is stored with
    // "N".
    EXPECT_EQ(armazenado(70, "SITUACAO_APROVACAO").toString(), QStringLiteral("N"));
    // The open row is read without opening the query again, so the call itself must bring the new
    // state and its description into the list.
    EXPECT_EQ(q->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), QStringLiteral("Aguardando Aprovação"));
    EXPECT_EQ(q->FieldByName("SITUACAO_APROVA")->AsString(), QStringLiteral("N"));
    ASSERT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 70").toInt(), 1);
    const QString nome = hostScalar("SELECT NOME_RELATORIO FROM NOVRA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 70").toString();
    EXPECT_TRUE(nome.startsWith("TR70_") && nome.endsWith(".PDF")) << nome.toStdString();
    // Every PDF file begins with these bytes, so the stored attachment is the rendered report and
    // not just a row with a name.
    EXPECT_TRUE(hostScalar("SELECT RELATORIO_APROVACAO FROM NOVRA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 70")
                    .toByteArray()
                    .startsWith("%PDF"));
    // The report on the form still holds the document made for the filing, so its text can be
    // checked without printing again.
    const prn::Document &doc = l->ppReport_Ocorrencia->Document();
    ASSERT_EQ(doc.pageCount(), 1);
    const QString texto = prn::pageText(doc.pages[0]);
    for (const char *esperado : {"Título a Receber Manual", "Local", "(01) Frigorífico Modelo", "Chave", "70", "Número", "T70", "Empresa", "Espécie",
                                 "DUP - Duplicata", "Cliente", "20 - CARNES BOI LTDA", "Emitente", "Agente", "Conta Contábil",
                                 "500 - Receita de vendas", "Banco", "Movimento", "Vencimento Original", "Moeda", "Real", "Valor", "100,00", "Multa",
                                 "Mora Diária", "Desconto", "Abatimento", "Valor Atualizado", "Criação", "Observação", "Venda de sebo",
                                 "Conta Corrente", "Vencimento", "%        Até", "BRELVANA Software", "Emissão:", "Página:", "Usuário: FATURISTA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // While it waits for the approver nothing may be sent or returned.
    EXPECT_THROW(l->AlteraSituacaoAprovacao("R"), EAbort);
    // Only the first 44 characters, up to the blank after "Aprovação", are compared; the rest of
    // the message is left open.
    EXPECT_EQ(dialogs->lastText().left(44), QStringLiteral("Existem Solicitações Pendentes de Aprovação "));

    // An approved title asks the removal and comes back to "P" without its approval.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A', DATA_APROVACAO = SYSDATE, USUARIO_APROVACAO = 'GERENTE'");
    // The approval was written straight to the table, and the open row still shows the state from
    // before. It has to be opened again for the call to see "A".
    q->Cancel();
    q = abre(70);
    dialogs->expect(IDNO);
    // Answering no returns false and changes nothing, so the same row can be asked about once more
    // with yes.
    EXPECT_FALSE(l->AlteraSituacaoAprovacao("R"));
    EXPECT_EQ(armazenado(70, "SITUACAO_APROVACAO").toString(), QStringLiteral("A"));
    dialogs->expect(IDYES);
    EXPECT_TRUE(l->AlteraSituacaoAprovacao("R"));
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"));
    EXPECT_EQ(armazenado(70, "SITUACAO_APROVACAO").toString(), QStringLiteral("P"));
    EXPECT_TRUE(armazenado(70, "USUARIO_APROVACAO").isNull());
    EXPECT_TRUE(armazenado(70, "DATA_APROVACAO").isNull());
}

TEST_F(AprovacaoReceber, AFailedFilingLeavesTheTitlePendingWithoutAttachment)
{
    titulo(70, {{"MANUAL", 1}, {"SITUACAO_APROVACAO", "P"}});
    // Title 71 serves twice: it owns the attachment that takes key 1, and being settled it is the
    // one refused at the end.
    titulo(71, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}});
    // The attachment key the filing will draw is taken already: its insert fails.
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO) VALUES (1, 71, 'outro')");
    TF_Titulo_Receber_Novo *l = lista();
    abre(70);
    dialogs->expect(IDYES);
    // The failed insert does not come out as an exception: the call returns false and shows the
    // error in a message.
    EXPECT_FALSE(l->AlteraSituacaoAprovacao("F"));
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: "))) << dialogs->lastText().toStdString();
    EXPECT_EQ(armazenado(70, "SITUACAO_APROVACAO").toString(), QStringLiteral("P"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 70").toInt(), 0);
    // The state must be back to "P" in the open row as well as in the table, or the list would
    // show a title as sent when it was not.
    EXPECT_EQ(lista()->Q_Titulo_Receber->FieldByName("SITUACAO_APROVACAO")->AsString(), QStringLiteral("P"));
    // A settled title is refused before anything is asked.
    abre(71);
    // No answer is queued for this call: the refusal has to come before the question.
    EXPECT_THROW(l->AlteraSituacaoAprovacao("F"), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! O Título já foi baixado."));
}

}  // namespace
