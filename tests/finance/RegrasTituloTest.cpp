// The title rules whoever drives the list's dataset: the defaults of a new title, each refusal
// before a post (the row keeps its state), the rebate from the occurrences, the favoured party of
// an approved title, the delete guards and the audit row inside the save's transaction.
#include "TituloFixture.h"

namespace {

using Regras = TituloFixture;

// A new title that passes every rule.
TQuery *novoTitulo(TituloFixture &f, double empresa = 0)
{
    // The row comes back still in insert state and not posted, so a test can spoil one field and
    // see the rule for that field alone decide the post.
    TQuery *q = f.abrePorChave(0, empresa);
    q->Insert();
    // Code and name are both set because a title whose supplier name is empty is refused as having
    // no supplier.
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    q->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("FORNECEDOR ABC LTDA");
    q->FieldByName("NUMERO_TITULO")->SetAsString("N-1");
    q->FieldByName("VALOR")->SetAsFloat(100);
    q->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(f.hoje.addDays(10), QTime(0, 0)));
    return q;
}

// Each case stores its own permissions, inserts a title, reads the defaults and posts. The post
// must keep the species it was given, or accept the one chosen later.
TEST_F(Regras, ANewTitleTakesItsDefaultsAndThePreferredPermittedSpecies)
{
    // The expected species is the first permitted one in the order DUP, TIT, NF. With "2,3" both
    // TIT and NF are permitted and TIT wins; with no permission the code stays empty and the key
    // reads 0.
    struct Caso {
        const char *permitidas;
        const char *especie;
        int chave;
    } casos[] = {{"1,2,3", "DUP", 1}, {"2,3", "TIT", 2}, {"3", "NF", 3}, {"", "", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.permitidas);
        // Permissions of the case before would otherwise add up, and "3" would still give DUP.
        host("DELETE NOVRA_FIN.ESPECIE_TITULO_USUARIO");
        // SkipEmptyParts makes the empty list run zero times. Without it the split gives one empty
        // part, toInt turns that into 0, and a permission for species 0 would be stored.
        for (const QString &e : QString::fromLatin1(c.permitidas).split(',', Qt::SkipEmptyParts))
            host("INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (:e, 'FATURISTA')", {{"e", e.toInt()}});
        // The permissions must be stored before this call, since the insert inside it picks the
        // default species.
        TQuery *q = novoTitulo(*this);
        EXPECT_EQ(q->FieldByName("CODIGO_ESPECIE")->AsString(), QString::fromLatin1(c.especie));
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), c.chave);
        EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), QStringLiteral("D"));
        EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString(), QStringLiteral("Frigorífico Modelo"));
        EXPECT_EQ(q->FieldByName("CODIGO_INDICE")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("DESCRICAO_INDICE")->AsString(), QStringLiteral("Real"));
        EXPECT_EQ(q->FieldByName("MODALIDADE_PAGAMENTO")->AsString(), QStringLiteral("00"));
        // This is the displayed sign; the letter stored in TIPO_DESCONTO is worked out from it
        // when the title is posted.
        EXPECT_EQ(q->FieldByName("DESC_TIPO_DESCONTO")->AsString(), QStringLiteral("%"));
        EXPECT_EQ(q->FieldByName("USUARIO_CRIACAO")->AsString(), QStringLiteral("FATURISTA"));
        EXPECT_EQ(q->FieldByName("DATA_EMISSAO")->AsDateTime().date(), hoje);
        if (c.chave == 0) {
            // No species: the post stops, and goes through once a permitted one is chosen.
            EXPECT_THROW(q->Post(), Exception);
            EXPECT_EQ(q->State(), TDataSetState::dsInsert);
            // The permission arrives while the row is already being inserted, so the post has to
            // look at the permissions as they are now and not at those found by the insert.
            host("INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (2, 'FATURISTA')");
            q->FieldByName("CODIGO_ESPECIE")->SetAsString("TIT");
        }
        q->Post();
        // Only the code TIT was set in the case without a species, so key 2 here shows that the
        // key is found from the code.
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), c.chave ? c.chave : 2);
        // The posted row is only pending in the dataset. Dropping it keeps the titles of one case
        // out of the next and out of the table.
        q->CancelUpdates();
    }
}

TEST_F(Regras, AllCompaniesMeansTheCurrentOneAndThePlaceOfPaymentFollowsTheCurrentCompany)
{
    // The two places are crossed on purpose: company 1 pays at 2 and company 2 pays at 1. A place
    // read from the wrong company's parameters therefore gives a different number.
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 2)");
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (2, 1)");
    TF_Titulo_Pagar *l = lista();
    TQuery *q = novoTitulo(*this);
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_LOCAL")->AsString(), QStringLiteral("Filial Norte"));
    q->Cancel();
    // Choosing a company in the list's combo changes the company of the next new title, but must
    // leave the place of payment alone.
    l->Combo_Empresa->SetKeyValue(2);
    q->Insert();
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);  // from company 1, the current one
    q->Cancel();
    // Without any parameters the place falls back to 1, even though the combo still stands on
    // company 2.
    host("DELETE NOVRA_FIN.PARAMETROS");
    q->Insert();
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    q->Cancel();
}

// The dates walk over both edges of the window on one row. A refused post leaves it in insert
// state, so the next date can be set without a new insert.
TEST_F(Regras, EmissionWindowLimitsOnlyExpenseTitles)
{
    // Five days back with today included: from today minus 5 to today, both ends allowed.
    host("INSERT INTO NOVRA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    TF_Titulo_Pagar *l = lista();
    TQuery *q = novoTitulo(*this);
    EXPECT_TRUE(l->habilitarDataEmissao(q));
    // Six days back is the first date outside the lower edge.
    q->FieldByName("DATA_EMISSAO")->SetAsDateTime(QDateTime(hoje.addDays(-6), QTime(0, 0)));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    postRecusado(q, QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + hoje.addDays(-5).toString(formato) +
                        QStringLiteral(" e ") + hoje.toString(formato));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Atenção"));
    // Tomorrow is the first date outside the upper edge; a title cannot be issued in the future.
    q->FieldByName("DATA_EMISSAO")->SetAsDateTime(QDateTime(hoje.addDays(1), QTime(0, 0)));
    EXPECT_THROW(q->Post(), EAbort);
    // Exactly five days back must pass, which shows that the lower edge belongs to the window.
    q->FieldByName("DATA_EMISSAO")->SetAsDateTime(QDateTime(hoje.addDays(-5), QTime(0, 0)));
    q->Post();
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->DBDateEdit1->isEnabled());
    q->CancelUpdates();
    // Another origin is not limited.
    q->Insert();
    // The insert has already set origin D, so the origin must be changed before the post for the
    // window not to apply. Number, value and due date stay unset here and the post is still
    // accepted.
    q->FieldByName("ORIGEM")->SetAsString("P");
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    q->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("FORNECEDOR ABC LTDA");
    q->FieldByName("DATA_EMISSAO")->SetAsDateTime(QDateTime(hoje.addDays(-30), QTime(0, 0)));
    EXPECT_FALSE(l->habilitarDataEmissao(q));
    q->Post();
    q->CancelUpdates();
}

// Each case takes a title that would pass and changes one field, so a refusal can only come from
// the rule named by its message. Cases without a message mark the accepted side of the same rule.
TEST_F(Regras, RefusedPostsKeepTheRowAndSayWhy)
{
    // Contract 1 belongs to supplier 10 and contract 2 to supplier 11. Contracts 3 and 4 have no
    // supplier and differ only in type, so the refusal of 3 and the acceptance of 4 show that the
    // type counts as well as the supplier.
    host("INSERT INTO NOVRA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
    host("INSERT INTO NOVRA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (2, 'XX')");
    host("INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (1, 1, 10)");
    host("INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (2, 1, 11)");
    host("INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (3, 2)");
    host("INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (4, 1)");
    struct Caso {
        const char *campo;
        QVariant valor;
        const char *mensagem;  // nullptr: the post goes through
    } casos[] = {
        {"RAZAO_SOCIAL_FORNECEDOR", QString(), "Fornecedor inexistente ou inativo!"},
        {"CODIGO_FORNECEDOR", 12, "ATENÇÃO: Este fornecedor está inativo !"},
        {"CODIGO_FORNECEDOR", 13, "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_EMPRESA", 3, "Empresa não permitida para este usuário! "},
        {"CODIGO_EMPRESA_LOCAL", 3, "Local de Cobrança não permitido para este usuário! "},
        {"DESCONTO", 5, "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"},
        {"DESCONTO", 0, nullptr},
        {"CODIGO_ESPECIE", "RPA", "Espécie de título não permitida para o usuário! Por favor, verifique!"},
        {"ID_CONTRATO", QVariant(), "É necessário informar o contrato !"},
        {"ID_CONTRATO", 2, "Este contrato não pertence a este fornecedor !"},
        {"ID_CONTRATO", 3, "Este contrato não pertence a este fornecedor !"},
        {"ID_CONTRATO", 1, nullptr},
        {"ID_CONTRATO", 4, nullptr},  // a contract of no supplier
    };
    for (const Caso &c : casos) {
        // Accepted cases have no message to print, so the trace names the field instead.
        SCOPED_TRACE(c.mensagem ? c.mensagem : c.campo);
        TQuery *q = novoTitulo(*this);
        // A title of origin D posts without a contract, so the contract rules are reached only
        // after the origin is changed to T.
        if (QByteArray(c.campo) == "ID_CONTRATO")
            q->FieldByName("ORIGEM")->SetAsString("T");
        // An empty QVariant leaves the field null, which is how the case of the missing contract
        // is made.
        q->FieldByName(QString::fromLatin1(c.campo))->SetValue(c.valor);
        if (c.mensagem) {
            postRecusado(q, QString::fromUtf8(c.mensagem));
            // A refused row is still being inserted and Cancel drops it. An accepted one has left
            // insert state and is pending, so the other branch needs CancelUpdates.
            q->Cancel();
        } else {
            q->Post();
            q->CancelUpdates();
        }
    }
    // A discount with its date passes; the type follows the displayed sign.
    TQuery *q = novoTitulo(*this);
    q->FieldByName("DESCONTO")->SetAsFloat(5);
    q->FieldByName("DATA_DESCONTO")->SetAsDateTime(QDateTime(hoje, QTime(0, 0)));
    // The sign is changed from the default "%" to "$", and the post must turn it into V in
    // TIPO_DESCONTO.
    q->FieldByName("DESC_TIPO_DESCONTO")->SetAsString("$");
    q->Post();
    EXPECT_EQ(q->FieldByName("TIPO_DESCONTO")->AsString(), QStringLiteral("V"));
    // No favoured party was given, so the post must not attach a bank account.
    EXPECT_TRUE(q->FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
}

// An academic title's document must be an enrolment in a course of the title's company.
TEST_F(Regras, AnAcademicTitleNeedsAnEnrolmentOfItsCompany)
{
    // Enrolment 100 leads through series 10 and course 1 to company 1, and enrolment 200 through
    // series 20 and course 2 to company 2. The new title is of company 1, so only 100 fits.
    for (const char *sql : {
             "INSERT INTO NOVRA_ACAD.PESSOA (ID_PESSOA, NOME) VALUES (1, 'Aluno Um')",
             "INSERT INTO NOVRA_ACAD.CURSO (ID_CURSO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'Zootecnia', 1)",
             "INSERT INTO NOVRA_ACAD.CURSO (ID_CURSO, DESCRICAO, CODIGO_EMPRESA) VALUES (2, 'Veterinária', 2)",
             "INSERT INTO NOVRA_ACAD.SERIE (ID_SERIE, ID_CURSO, DESCRICAO) VALUES (10, 1, '1º ano')",
             "INSERT INTO NOVRA_ACAD.SERIE (ID_SERIE, ID_CURSO, DESCRICAO) VALUES (20, 2, '1º ano')",
             "INSERT INTO NOVRA_ACAD.MATRICULA (ID_MATRICULA, ANO, ID_PESSOA_MATRICULADA, ID_SERIE) VALUES (100, 2026, 1, 10)",
             "INSERT INTO NOVRA_ACAD.MATRICULA (ID_MATRICULA, ANO, ID_PESSOA_MATRICULADA, ID_SERIE) VALUES (200, 2026, 1, 20)",
         })
        host(QString::fromUtf8(sql));
    const QString recusa = QStringLiteral("A matrícula informada não pertence a mesma empresa do título!");
    // Another company's enrolment, an unknown one and an empty document all get the same refusal.
    struct Caso {
        const char *documento;
        bool aceita;
    } casos[] = {{"100", true}, {"200", false}, {"999", false}, {"", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.documento);
        TQuery *q = novoTitulo(*this);
        q->FieldByName("ORIGEM")->SetAsString("C");
        q->FieldByName("DOCUMENTO")->SetAsString(QString::fromLatin1(c.documento));
        if (c.aceita) {
            q->Post();
            q->CancelUpdates();
        } else {
            postRecusado(q, recusa);
            q->Cancel();
        }
    }
    // A document that is not a whole number stops the post with the conversion error.
    TQuery *q = novoTitulo(*this);
    q->FieldByName("ORIGEM")->SetAsString("C");
    q->FieldByName("DOCUMENTO")->SetAsString("12A");
    // EAbort is itself an Exception, so its handler must come first; in the other order a refusal
    // shown as a message would be taken for the conversion error.
    try {
        q->Post();
        ADD_FAILURE() << "posted";
    } catch (const EAbort &) {
        ADD_FAILURE() << "refused with a message instead of the conversion error";
    } catch (const Exception &e) {
        // The message must quote the text that could not be converted, so that the user can find
        // the wrong field.
        EXPECT_NE(e.Message().indexOf(QStringLiteral("12A")), -1) << e.Message().toStdString();
    }
    // The conversion error must leave the row in insert state too, just as a refusal does.
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    q->Cancel();
    // Another origin does not look at the document.
    q = novoTitulo(*this);
    // Enrolment 200 is refused above for origin C, so its acceptance here comes from the origin
    // alone.
    q->FieldByName("DOCUMENTO")->SetAsString("200");
    q->Post();
    q->CancelUpdates();
}

// With its cost lines open, a title may fall due at most the place of payment's days after its
// emission; after a post the editor brings the lines of an incoming-note title from the note.
TEST_F(Regras, TheFutureDueDateLimitAndTheCostLinesAfterAPost)
{
    host("INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (1, 'D')");
    host("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Fretes', 1, 1, 1)");
    host("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (502, 'Energia', 1, 1, 1)");
    // Company 1 allows 30 days. The 0 of company 2 means no limit, as the case of 400 days shows.
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_VENCIMENTO_FUTURO_PAGAR) VALUES (1, 30)");
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_VENCIMENTO_FUTURO_PAGAR) VALUES (2, 0)");
    titulo(1);
    host("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) "
         "VALUES (NOVRA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, 1, 500, 100)");
    // The cases are one day over the limit, exactly on it, one day over with the cost lines
    // closed, and far over at a place without a limit. Only the first is refused.
    struct Caso {
        int dias, local;
        bool linhas, aceita;
    } casos[] = {{31, 1, true, false}, {30, 1, true, true}, {31, 1, false, true}, {400, 2, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 dias, local %2, linhas %3").arg(c.dias).arg(c.local).arg(c.linhas).toStdString());
        TDataSet *ds = edita(1);
        editor()->AbreCustoTitulo();
        // The limit depends on this dataset being open, so closing it lets the same 31 days pass.
        if (!c.linhas)
            editor()->Q_Custo_Titulo_Pagar->Close();
        // The limit is read from the place of payment, so changing this field is enough to lift
        // it.
        ds->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(c.local);
        ds->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(hoje.addDays(c.dias), QTime(0, 0)));
        if (c.aceita) {
            ds->Post();
        } else {
            // The number in the message is the limit of place 1, not the days asked for.
            postRecusado(ds, QStringLiteral("Data vencimento maior que 30 dias!"));
            EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Informação"));
            ds->Cancel();
        }
        // CancelUpdates belongs to TQuery, hence the cast. It drops the accepted change, so each
        // case starts again from the stored title.
        static_cast<TQuery *>(ds)->CancelUpdates();
    }

    // A title of an incoming note without lines gets the note's lines, in proportion, when posted.
    host("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 10");
    // The note's total of 1000 is split 750 and 250 over its two cost lines, so a title of this
    // note is shared out as three quarters and one quarter.
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL) VALUES (1, 'M', TRUNC(SYSDATE), 1000)");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (1, 1, 500, 750)");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (2, 1, 502, 250)");
    titulo(2, {{"ORIGEM", "M"}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"VALOR", 200}});
    TDataSet *ds = edita(2);
    editor()->AbreCustoTitulo();  // as the editor's show does: no lines yet
    ASSERT_TRUE(editor()->Q_Custo_Titulo_Pagar->IsEmpty());
    // The change has nothing to do with costs; it only gives the post something to do, and the
    // post is what brings the lines.
    ds->FieldByName("OBSERVACAO")->SetAsString("conferida");
    ds->Post();
    // The lines are read from the table before the title itself has been saved, so the post alone
    // must have stored them.
    const auto linhas = host("SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2 ORDER BY VALOR");
    ASSERT_EQ(linhas.result.rows.size(), 2u);
    // Ordered by value, the smaller share comes first: 200 * 250 / 1000 = 50, then 200 * 750 /
    // 1000 = 150.
    EXPECT_DOUBLE_EQ(linhas.result.rows[0][0].toDouble(), 200 * 250 / 1000.0);
    EXPECT_DOUBLE_EQ(linhas.result.rows[1][0].toDouble(), 200 * 750 / 1000.0);
    // The editor's own dataset must show the new lines as well, not just the table.
    EXPECT_EQ(editor()->Q_Custo_Titulo_Pagar->RecordCount(), 2);
    static_cast<TQuery *>(ds)->CancelUpdates();

    // A new value saved: the lines follow it, not the value stored before.
    TQuery *q = static_cast<TQuery *>(edita(2));
    editor()->AbreCustoTitulo();
    // The title already has lines of 50 and 150 from the step before. Doubling the value must
    // replace them with 100 and 300, still two lines and not four.
    q->FieldByName("VALOR")->SetAsFloat(400);
    grava(q);
    EXPECT_EQ(armazenado(2, "VALOR").toDouble(), 400.0);
    const auto novas = host("SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2 ORDER BY VALOR");
    ASSERT_EQ(novas.result.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(novas.result.rows[0][0].toDouble(), 400 * 250 / 1000.0);
    EXPECT_DOUBLE_EQ(novas.result.rows[1][0].toDouble(), 400 * 750 / 1000.0);
}

// Both titles start with a rebate that does not match their occurrences, so a right value after
// the save can only have been worked out again.
TEST_F(Regras, RebateFollowsTheOccurrencesAndTheFavouredPartyOfAnApprovedTitleStays)
{
    // Only occurrence type 1 updates the title. Its two entries, written with a decimal comma,
    // give 12.5 + 7.5 = 20, and the 100 of type 2 is left out.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) "
             "VALUES (1, 'N', 'A', 'A', 1)",
             "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) "
             "VALUES (2, 'N', 'A', 'A', 0)",
             "INSERT INTO NOVRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (1, 1, 1, '12,5')",
             "INSERT INTO NOVRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (2, 1, 1, '7,5')",
             "INSERT INTO NOVRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (3, 1, 2, '100')",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO) VALUES (7, 100, 101, 1)",
         })
        host(QString::fromUtf8(sql));
    // The stored 99 must give way to the sum of 20, and the 7 of title 2, which has no
    // occurrences, to 0.
    titulo(1, {{"ABATIMENTO", 99}, {"CODIGO_FAVORECIDO", 10}, {"SITUACAO_APROVACAO", "A"}});
    titulo(2, {{"ABATIMENTO", 7}});
    TQuery *q = abrePorChave(1);
    q->Edit();
    EXPECT_EQ(q->FieldByName("SITUACAO")->AsString(), QStringLiteral("Aprovado"));
    // Changing one favoured party for another is what the approval blocks; taking it away is not.
    q->FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(11);
    postRecusado(q, QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!"));
    EXPECT_EQ(q->FieldByName("ABATIMENTO")->AsFloat(), 20.0);  // set before the refusal
    q->FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(0);      // removing the favoured party is allowed
    // The refused post left the row in edit state, so the save goes on from there without a second
    // Edit.
    grava(q);
    EXPECT_EQ(armazenado(1, "ABATIMENTO").toDouble(), 20.0);
    EXPECT_TRUE(armazenado(1, "ID_CONTA_CORRENTE_ENTIDADE").isNull());

    q = abrePorChave(2);
    q->Edit();
    q->FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(11);  // not approved: the favoured account is found
    grava(q);
    EXPECT_EQ(armazenado(2, "ABATIMENTO").toDouble(), 0.0);
    // Account 7 is the one stored for entity 100 with 101 as its favoured entity, and favoured
    // party 11 must lead to it.
    EXPECT_EQ(armazenado(2, "ID_CONTA_CORRENTE_ENTIDADE").toInt(), 7);
}

// Title 2 tests the origin, titles 1 and 3 the approval. Each outcome is checked in the table,
// since a refusal only shows a message and raises nothing to the caller.
TEST_F(Regras, DeleteGuardsOfOriginAndApproval)
{
    titulo(1, {{"ORIGEM", "D"}});
    titulo(2, {{"ORIGEM", "M"}});
    titulo(3, {{"ORIGEM", "D"}});
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (3, 'V')");
    TF_Titulo_Pagar *l = lista();
    // The origin guard depends on the list being shown; the last part of the test deletes the same
    // title 2 without showing it.
    l->Show();
    TQuery *q = l->Q_TituloPagar;
    // The answer must be queued before the click, because the dialog opens inside it. ASSERT_TRUE
    // ends only this lambda, not the test.
    auto exclui = [&](int chave, int resposta) {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_TITULO_PAGAR", chave));
        dialogs->expect(resposta);
        DispatchEvent([&] { l->B_Exclui->Click(); });  // a refusal ends the click silently
    };
    exclui(2, IDYES);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas respectivas Telas!"));
    // COUNT(*) stands in the place of a column, so the result is 1 while the title exists and 0
    // once it is gone.
    EXPECT_EQ(armazenado(2, "COUNT(*)").toInt(), 1);
    exclui(3, IDYES);  // approval control off: the endorsement does not matter
    EXPECT_EQ(armazenado(3, "COUNT(*)").toInt(), 0);
    // From here on the approval rows count, and the R stored for title 1 in the next step blocks
    // its deletion.
    host("UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = 1");
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (1, 'R')");
    exclui(1, IDYES);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"));
    EXPECT_EQ(armazenado(1, "COUNT(*)").toInt(), 1);
    // The control stays switched on; removing the rejection alone must make title 1 deletable
    // again.
    host("DELETE NOVRA_FIN.TITULO_PAGAR_APROVACAO");
    // Answering no comes first because the title must survive it for the yes that follows.
    exclui(1, IDNO);
    EXPECT_EQ(armazenado(1, "COUNT(*)").toInt(), 1);
    exclui(1, IDYES);
    EXPECT_EQ(armazenado(1, "COUNT(*)").toInt(), 0);

    // A screen that creates the list without showing it may delete a note's title.
    delete F_Titulo_Pagar;
    // The list's dataset went with the form, so l and the old q must not be used any more. The
    // global pointer is cleared so that nothing follows it to the deleted form.
    F_Titulo_Pagar = nullptr;
    q = abrePorChave(2);
    // The deletion works on the dataset's current row, so the title must really be there before it
    // is called.
    ASSERT_EQ(q->RecordCount(), 1);
    dialogs->expect(IDYES);
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(q);
    EXPECT_EQ(armazenado(2, "COUNT(*)").toInt(), 0);
}

// The routine is first called directly, switched off and then inside the caller's transaction, and
// afterwards through the buttons of the list and the editor.
TEST_F(Regras, AuditRowGoesWithTheSaveAndOnlyWhenSwitchedOn)
{
    titulo(1);
    auto linhas = [this] { return hostScalar("SELECT COUNT(*) FROM NOVRA.LOG_NOVRA").toInt(); };
    TF_Titulo_Pagar *l = lista();
    QString texto = QStringLiteral("Chave: 1");
    l->Registra_Log_Novra(texto, "Alteração", "F_Titulo_Pagar");
    EXPECT_EQ(linhas(), 0);  // ativa_log_auditoria 1: nothing, the text stays
    EXPECT_EQ(texto, QStringLiteral("Chave: 1"));

    // The switch works the other way round from its name: 0 writes the audit and 1 does not.
    host("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = 0");
    // Inside a transaction that rolls back, neither the caller's work nor the audit row stays.
    TDatabase *db = l->Q_TituloPagar->database();
    // The transaction belongs to the test. If the routine committed by itself, the rollback below
    // could no longer undo the value of 999.
    db->StartTransaction();
    auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET VALOR = 999 WHERE SEQUENCIAL_TITULO_PAGAR = 1"));
    q->ExecSQL();
    l->Registra_Log_Novra(texto, "Alteração", "F_Titulo_Pagar");
    // The caller's text is emptied once the row is written, while the switched-off call above left
    // it as it was.
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_TRUE(db->InTransaction());  // the audit row committed nothing
    db->Rollback();
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(armazenado(1, "VALOR").toDouble(), 100.0);

    // The change button prepares the text; the save writes it with the title, in one transaction.
    l->Show();
    // The handler runs while the editor is open inside the click on the change button, so it must
    // be registered before that click.
    modal->expect([&](TForm *f) {
        auto *editor = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        EXPECT_TRUE(editor->AtivaOuDesativa);
        EXPECT_FALSE(editor->b_parcela->isEnabled());
        editor->MainTable->FieldByName("VALOR")->SetAsFloat(250);
        editor->B_Grava->Click();
        return mrOk;
    });
    l->B_Altera->Click();
    // Nothing pending proves that the editor was opened; otherwise the checks inside the handler
    // could be skipped without a failure.
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(armazenado(1, "VALOR").toDouble(), 250.0);
    // Exactly one row: the one rolled back earlier left nothing, and the save wrote its own just
    // once.
    ASSERT_EQ(linhas(), 1);
    const QString log = hostScalar("SELECT OBSERVACAO FROM NOVRA.LOG_NOVRA").toString();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Chave: 1; Emissao: ") + hoje.toString("dd/MM/yyyy"))) << log.toStdString();
    // The log keeps the 100,00 from before the change although 250 was saved, because the text is
    // prepared before the editor opens.
    EXPECT_TRUE(log.contains(QStringLiteral("; Valor: 100,00; Baixa: ; Valor Pago: 0,00; Local de cobrança: 1"))) << log.toStdString();
    EXPECT_EQ(hostScalar("SELECT ACTION FROM NOVRA.LOG_NOVRA").toString(), QStringLiteral("Alteração"));
    EXPECT_TRUE(l->Log_Novra.isEmpty());
}

// The same approved title is opened three times, with changes forbidden, allowed and forbidden
// again. AtivaOuDesativa and the dataset's state must agree on whether it can be edited.
TEST_F(Regras, ApprovedTitleOfACompanyThatForbidsChangesOpensWithoutEditing)
{
    titulo(1);
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (1, 'A', 'CHEFE', SYSDATE)");
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, ALTERA_TITULO_PAGAR) VALUES (1, 0)");
    TF_Titulo_Pagar *l = lista();
    l->Show();
    EXPECT_EQ(l->Q_TituloPagar->FieldByName("EXISTE_APROVACAO")->AsInteger(), 1);
    EXPECT_EQ(l->Q_TituloPagar->FieldByName("USUARIO_APROVACAO")->AsString(), QStringLiteral("CHEFE"));
    modal->expect([&](TForm *f) {
        EXPECT_FALSE(static_cast<TF_Titulo_Pagar_Detalhe *>(f)->AtivaOuDesativa);
        // The list must not even enter edit state, so there is nothing to save or undo when the
        // editor closes.
        EXPECT_EQ(l->Q_TituloPagar->State(), TDataSetState::dsBrowse);
        return mrCancel;
    });
    l->B_Altera->Click();
    // The list stays open between the clicks, and the next click must already follow the changed
    // parameter.
    host("UPDATE NOVRA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1");
    modal->expect([&](TForm *f) {
        EXPECT_TRUE(static_cast<TF_Titulo_Pagar_Detalhe *>(f)->AtivaOuDesativa);
        EXPECT_EQ(l->Q_TituloPagar->State(), TDataSetState::dsEdit);
        return mrCancel;
    });
    l->B_Altera->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(l->Q_TituloPagar->State(), TDataSetState::dsBrowse);  // the edit left open is cancelled
    // After either way the editor's advance balance is open again for the title (an expense,
    // whose show opens it only for advances).
    TQuery *saldo = F_Titulo_Pagar_Detalhe->Q_Total;
    EXPECT_TRUE(saldo->Active());
    EXPECT_EQ(saldo->ParamByName("CHAVE")->AsInteger(), 1);
    // Closed by hand, so that finding it active at the end can only be the work of the last click.
    saldo->Close();
    modal->expect([&](TForm *) { return mrCancel; });
    host("UPDATE NOVRA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0");
    l->B_Altera->Click();
    EXPECT_TRUE(saldo->Active());
}

}  // namespace
