// The cost distribution of a payable title: proposals, the warning after a delete, the
// completeness check, the rights, the line rules, the protection of incoming-note titles, the
// regeneration from the note and from a rateio table, and the line dialog's locks.
#include "TituloFixture.h"

#include "db/Database.h"
#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"

namespace {

// Checks how a payable title's value is spread over commitments and cost objects, by driving the
// real title editor and its line dialog against a prepared database. A test stores titles and
// lines by SQL, opens a title with custo(), then works on the editor's cost-line dataset or calls
// the editor directly. Results are read from two sides: the text of the last box in dialogs, and
// the table itself through soma(). The order matters: rows and settings go in before custo(),
// which must be called again to see lines stored later.
struct Rateio : TituloFixture {
    void SetUp() override
    {
        TituloFixture::SetUp();
        // The gaps in this seed are what the refusals rest on. Commitment 500 is linked to object
        // 10 and to 0, while 501 and 502 are linked to 10 alone; 501 sits in the group of type
        // 'R'; object 11 exists but has no link to a commitment or to the employee. Adding a link
        // here can turn an expected refusal into an acceptance.
        for (const char *sql : {
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (1, 'D')",
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (2, 'R')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Fretes', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (501, 'Vendas', 1, 1, 2)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (502, 'Energia', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (10, 'Abate', 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (11, 'Desossa', 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (500, 1, 10)",
                 "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (500, 1, 0)",
                 "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (501, 1, 10)",
                 "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (502, 1, 10)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (10, 1)",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1",
             })
            host(QString::fromUtf8(sql));
    }

    // Writes the line by SQL instead of through the editor's dataset, so a test can set up a state
    // without passing the checks made on Post. The object and the origin are stored as null when
    // left out.
    void linha(int titulo, int empenho, double valor, QVariant objeto = QVariant(), const char *origem = nullptr)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) "
                            "VALUES (NOVRA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :t, :e, :o, :v, :origem)"),
             {{"t", titulo}, {"e", empenho}, {"o", objeto}, {"v", valor}, {"origem", origem ? QVariant(QString::fromLatin1(origem)) : QVariant()}});
    }

    // The title opened for editing with its cost lines read.
    TQuery *custo(int chave)
    {
        // AbreCustoTitulo takes no key, so the title has to be in the editor first.
        edita(chave);
        editor()->AbreCustoTitulo();
        return editor()->Q_Custo_Titulo_Pagar;
    }

    // Reads the table, not the dataset, so changes still pending in the editor do not count. A
    // title without lines gives 0 instead of null.
    double soma(int titulo)
    {
        return hostScalar("SELECT NVL(SUM(VALOR), 0) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", titulo}}).toDouble();
    }

    // Posts a new or changed line, expecting the text of its refusal (empty: accepted).
    void posta(TQuery *l, const QString &recusa)
    {
        SCOPED_TRACE(recusa.toStdString());
        // Counted before the Post, because an accepted line is recognised by no new box having
        // appeared.
        const size_t caixas = dialogs->shown.size();
        if (recusa.isEmpty()) {
            EXPECT_NO_THROW(l->Post());
            EXPECT_EQ(dialogs->shown.size(), caixas);
            if (dialogs->shown.size() > caixas)
                ADD_FAILURE() << dialogs->lastText().toStdString();
        } else {
            // EAbort carries no message for the user, so the reason is checked in the box shown
            // before it.
            EXPECT_THROW(l->Post(), EAbort);
            EXPECT_EQ(dialogs->lastText(), recusa);
        }
        // A refused Post leaves the dataset inserting or editing; without the Cancel the next step
        // would start from the rejected row.
        if (l->State() != TDataSetState::dsBrowse)
            l->Cancel();
        // Drops the accepted change too, so the stored lines stay as the test made them. The
        // incoming-note test relies on this: 90 is accepted over 100, yet the table still adds up
        // to 100 at the end.
        l->CancelUpdates();
    }

    // Runs a PL/SQL block with its parameters bound by name; the map's keys are the bind names
    // without the colon.
    void executa(const QString &bloco, const QVariantMap &binds)
    {
        auto q = NovaConsulta(bloco);
        for (auto it = binds.begin(); it != binds.end(); ++it)
            q->ParamByName(it.key())->SetValue(it.value());
        q->ExecSQL();
    }
};

// One text serves three refusals: changing the commitment, adding a line and deleting one.
const QString kProtegido = QStringLiteral(
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!");

TEST_F(Rateio, ANewLineProposesWhatTheStoredLinesLeaveAndTheLastDeleteWarnsWithTheWholeValue)
{
    titulo(1, {{"VALOR", 1000}});
    TQuery *l = custo(1);
    l->Insert();
    EXPECT_DOUBLE_EQ(l->FieldByName("VALOR")->AsFloat(), 1000);
    EXPECT_EQ(l->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 1);
    EXPECT_GT(l->FieldByName("ID_CUSTO_TITULO_PAGAR")->AsInteger(), 0);
    l->Cancel();
    // 400 of the 1000 is now stored, so after reopening the next new line proposes 600.
    linha(1, 500, 400, 10);
    l = custo(1);
    l->Insert();
    EXPECT_DOUBLE_EQ(l->FieldByName("VALOR")->AsFloat(), 600);
    l->Cancel();
    EXPECT_EQ(l->FieldByName("DESCRICAO_EMPENHO")->AsString(), QStringLiteral("(500) Fretes"));
    EXPECT_EQ(l->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), QStringLiteral("(10) Abate"));

    // The answer is queued before the click, since the question is asked inside it.
    dialogs->expect(IDYES);  // "Deseja excluir registro?"
    editor()->b_excluiClick();
    EXPECT_EQ(soma(1), 0);
    // With its single line gone the title lacks 1000 - 0 = 1000, not the 600 proposed before.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!"));
}

TEST_F(Rateio, TheCompletenessCheckComparesAtTwoDecimals)
{
    host("UPDATE NOVRA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE SEQUENCIAL_ESPECIE_TITULO = 1");
    titulo(1, {{"VALOR", 1000}});
    titulo(2, {{"VALOR", 1000}});
    titulo(3, {{"VALOR", 0}});
    // 999.999 rounds to 1000.00 and matches the title, while 999.99 stays one cent short.
    linha(1, 500, 999.999, 10);
    linha(2, 500, 999.99, 10);
    // Title 2 fails while being activated and passes with AtivaOuDesativa false, though its lines
    // are unchanged. Title 3 has no lines, but 0 distributed equals its value of 0.
    struct Caso {
        int chave;
        bool ativa, passa;
    } casos[] = {{1, true, true}, {2, true, false}, {2, false, true}, {3, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        edita(c.chave);
        editor()->AtivaOuDesativa = c.ativa;
        const size_t caixas = dialogs->shown.size();
        EXPECT_EQ(editor()->Verifica_Rateio(), c.passa);
        if (!c.passa)
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8("O total do rateio custo ( %1 ) não confere com o \r\nvalor do título ( %2 ) !")
                                               .arg(FormatFloat("##,###,###,##0.00", 999.99), FormatFloat("##,###,###,##0.00", 1000)));
        else
            EXPECT_EQ(dialogs->shown.size(), caixas);
    }
}

TEST_F(Rateio, TheRightsToChangeTheDistribution)
{
    // Both titles are approved and differ in the origin 'P' of title 2, which is what lets it
    // through at the end.
    titulo(1, {{"SITUACAO_APROVACAO", "A"}});
    titulo(2, {{"SITUACAO_APROVACAO", "A"}, {"ORIGEM", "P"}});
    linha(1, 500, 10, 10);
    linha(2, 500, 10, 10);
    // The position in this list is the action number given to VerificaPermissaoDistribuicao: 0
    // adds, 1 changes, 2 deletes.
    const char *acoes[] = {"adicionar", "alterar", "excluir"};
    // Without the right to touch distributions nothing passes, whatever the title.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0");
    // Title 2 is used here on purpose: it is the one that passes later, so its refusal shows that
    // the general right comes before the exemption.
    custo(2);
    for (int a = 0; a < 3; ++a) {
        EXPECT_THROW(editor()->VerificaPermissaoDistribuicao(a), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !").arg(acoes[a]));
    }
    // The general right is given back and the one for approved titles withdrawn, so the next
    // refusals come from the approval and carry the longer text.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 0");
    host("UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = 1");
    custo(1);
    for (int a = 0; a < 3; ++a) {
        EXPECT_THROW(editor()->VerificaPermissaoDistribuicao(a), EAbort);
        EXPECT_EQ(dialogs->lastText(),
                  QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !").arg(acoes[a]));
    }
    // A forecast passes.
    custo(2);
    for (int a = 0; a < 3; ++a)
        EXPECT_TRUE(editor()->VerificaPermissaoDistribuicao(a));
}

TEST_F(Rateio, EachLinePassesTheRulesBeforeItIsStored)
{
    // The company asks for 5 days before the due date, while commitment 502 has its own term of 0.
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, ID_PARAMETRO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 1, 5)");
    host("INSERT INTO NOVRA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 502, 0)");
    // Due in 10, 2 and 4 days: title 1 meets the 5-day term, the other two do not. Title 2 is
    // still accepted with 502, whose 0 replaces the 5, and title 3 is refused with 500, which has
    // no term of its own.
    titulo(1, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 10"}});
    titulo(2, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 2"}});
    titulo(3, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 4"}});
    // The SQL in antes is not undone between cases, so their order matters. The employee's objects
    // stay deleted through the METODO_C case until the next one restores object 10, and METODO_C
    // stays set for the last two. An empty objeto becomes a null object.
    struct Caso {
        const char *nome;
        int titulo, empenho;
        QVariant objeto;
        const char *antes;
        QString recusa;
    } casos[] = {
        {"allowed", 1, 500, 10, "", {}},
        {"no link with object 0", 1, 502, {}, "", QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!")},
        {"an object the commitment does not take", 1, 500, 11, "", QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!")},
        {"a revenue commitment", 1, 501, 10, "", QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !")},
        {"user without objects", 1, 500, {}, "DELETE FROM NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO", QStringLiteral("Empenho Inexistente ou não permitido para o usuário!")},
        {"METODO_C, user without objects", 1, 500, {}, "UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_C'", {}},
        {"commitment term 0 disables the company's 5", 2, 502, 10, "INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (10, 1)", {}},
        {"no commitment term: 5 days apply", 3, 500, 10, "", QStringLiteral("O prazo de vencimento deve ser maior que 5 dias!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.antes)
            host(QString::fromLatin1(c.antes));
        // Reopened for each case, after its SQL, so the line is tested under the new settings.
        TQuery *l = custo(c.titulo);
        l->Insert();
        l->FieldByName("CODIGO_EMPENHO")->SetAsInteger(c.empenho);
        l->FieldByName("CODIGO_OBJETO_CUSTO")->SetValue(c.objeto);
        posta(l, c.recusa);
    }
}

TEST_F(Rateio, AnIncomingNoteTitleKeepsItsCommitmentsButMayChangeValues)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 10");
    // The note enters today, ten days after the date configured above.
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL) VALUES (1, 'M', TRUNC(SYSDATE), 100)");
    titulo(1, {{"ORIGEM", "M"}, {"SEQUENCIAL_NOTA_ENTRADA", 1}});
    linha(1, 500, 100, 10);
    TQuery *l = custo(1);
    // Stops the test if the line was not read, since the steps below edit the current row.
    ASSERT_EQ(l->RecordCount(), 1);
    l->Edit();
    l->FieldByName("VALOR")->SetAsFloat(90);
    l->FieldByName("OBSERVACAO")->SetAsString("ajuste");
    posta(l, {});
    l->Edit();
    l->FieldByName("CODIGO_EMPENHO")->SetAsInteger(502);
    posta(l, kProtegido);
    // Commitment 500 with object 10 is a pair the line rules accept, so this refusal can only come
    // from the protection.
    l->Insert();
    l->FieldByName("CODIGO_EMPENHO")->SetAsInteger(500);
    l->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(10);
    posta(l, kProtegido);
    EXPECT_THROW(l->Delete(), EAbort);
    EXPECT_EQ(dialogs->lastText(), kProtegido);
    EXPECT_EQ(soma(1), 100);
}

TEST_F(Rateio, RegenerationFromTheNoteAndARateioTableAddUpToTheValue)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 10");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL) VALUES (1, 'M', TRUNC(SYSDATE), 1000)");
    // The note's 1000 is split 333, 333 and 334. The title is worth 100, a tenth of it, so its
    // lines become 33.3, 33.3 and 33.4, which add up to 100 exactly.
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 1, 500, 10, 333)");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (2, 1, 502, 10, 333)");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (3, 1, 500, 0, 334)");
    titulo(1, {{"ORIGEM", "M"}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"VALOR", 100}});
    // Opening a title of the note without lines brings them from the note.
    TQuery *l = custo(1);
    editor()->GeraCustoTituloPagar();
    EXPECT_EQ(l->RecordCount(), 3);
    EXPECT_NEAR(soma(1), 100, 1e-9);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1 AND VALOR IN (33.3, 33.4)").toInt(), 3);

    // A rateio table by percentages that do not divide evenly.
    host("INSERT INTO NOVRA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (7, 'Frigorífico')");
    // Three shares of 33.3333% make 99.9999%. Each gives 33.33 of 100, together 99.99, and the
    // missing cent goes to one line, hence the highest value of 33.34 checked below.
    for (int i = 1; i <= 3; ++i)
        host(QStringLiteral("INSERT INTO NOVRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) "
                            "VALUES (%1, 7, 500, 10, 33.3333)").arg(i));
    titulo(2, {{"VALOR", 100}});
    executa(QStringLiteral("BEGIN novra_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(p_id_tabela_rateio => :T, p_sequencial_titulo_pagar => :S); END;"),
            {{"T", 7}, {"S", 2}});
    EXPECT_NEAR(soma(2), 100, 1e-9);
    EXPECT_NEAR(hostScalar("SELECT MAX(VALOR) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2").toDouble(), 33.34, 1e-9);

    // Inside the editor's transaction the regeneration stays the editor's to commit or undo.
    host("DELETE FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    l = custo(1);
    TDatabase *db = l->database();
    db->StartTransaction();
    editor()->GeraCustoTituloPagar();
    // A commit inside the regeneration would have ended the transaction. The rollback then has to
    // take the three new lines away, leaving a sum of 0.
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(l->RecordCount(), 3);
    db->Rollback();
    EXPECT_EQ(soma(1), 0);
}

TEST_F(Rateio, TheLineDialogLocksWhatTheLineAndTheChartSay)
{
    // Account '500' has a cost centre and a single object, 11, while the stored line carries 10,
    // so the filling shows as a change from 10 to 11. Account '502' has no cost centre.
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (1, '500', 'Fretes', 1, 1)");
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (2, '502', 'Energia', 1, 0)");
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 11)");
    titulo(1);
    // The origin "A" on this line is what locks its commitment and object; the line of 502 has
    // none and stays open to change.
    linha(1, 500, 60, 10, "A");
    linha(1, 502, 40, 10);
    TQuery *l = custo(1);
    TF_Titulo_Pagar_Detalhe_Custo *d = F_Titulo_Pagar_Detalhe_Custo;
    ASSERT_TRUE(l->Locate("CODIGO_EMPENHO", 500, 0));
    l->Edit();
    // Called directly to apply the locks to the current line without running the dialog modally.
    // The line must already be located and in edit.
    d->FormShow();
    EXPECT_FALSE(d->edtEmpenho->isEnabled());
    EXPECT_FALSE(d->b_ObjetoCusto->isEnabled());
    EXPECT_TRUE(d->edtValor->isEnabled());
    // isVisibleTo answers for the panel's own setting, so it works even when the dialog is not on
    // screen.
    EXPECT_FALSE(d->pnlHistorico->isVisibleTo(d));
    l->Cancel();

    // The unified chart: one configured object fills and locks; no cost centre clears.
    host("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 1");
    host("INSERT INTO NOVRA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$_visualiza_historico_titulo_pagar', 1)");
    ASSERT_TRUE(l->Locate("CODIGO_EMPENHO", 500, 0));
    l->Edit();
    d->FormShow();
    EXPECT_EQ(l->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 11);
    EXPECT_EQ(l->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), QStringLiteral("Desossa"));
    EXPECT_TRUE(d->edtObjetoCusto->isReadOnly());
    EXPECT_EQ(d->lblEmpenho->Caption(), QStringLiteral("Conta Contábil"));
    EXPECT_TRUE(d->pnlHistorico->isVisibleTo(d));
    l->Cancel();
    ASSERT_TRUE(l->Locate("CODIGO_EMPENHO", 502, 0));
    l->Edit();
    d->FormShow();
    // The stored object 10 is cleared because the account of 502 takes no cost centre.
    EXPECT_TRUE(l->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull());
    EXPECT_TRUE(d->edtEmpenho->isEnabled());
    l->Cancel();

    // A closed note: only viewing.
    editor()->v_nota_entrada_fechado = true;
    // The current line is still that of 502, whose commitment was enabled a moment ago, so the
    // locks seen now come from the closed note.
    l->Edit();
    d->FormShow();
    EXPECT_FALSE(d->B_Grava->isEnabled());
    EXPECT_FALSE(d->B_Novo->isEnabled());
    EXPECT_FALSE(d->edtValor->isEnabled());
    EXPECT_TRUE(d->edtEmpenho->isReadOnly());
    l->Cancel();
    // Reset so that the save below is refused for the empty commitment and not blocked by the
    // closed note.
    editor()->v_nota_entrada_fechado = false;

    // The save refuses an empty commitment.
    l->Insert();
    d->MainTable = l;
    d->FormShow();
    EXPECT_THROW(d->B_GravaClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cadastre um empenho válido!"));
    l->Cancel();
}

}  // namespace
