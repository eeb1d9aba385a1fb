/*
 * Gives each test a database with a small fixed set of records and one receivable titles list
 * working on it. SetUp writes the base rows through host(); a test then adds titles with titulo()
 * or cenario() and drives the screen through lista() or busca(), which create the form at first
 * use and keep it in the global F_Titulo_Receber_Novo until TearDown deletes it. The form asks
 * hoje for its day, while the stored titles are dated by the database's SYSDATE, so changing hoje
 * moves only the screen's day. grava() stores what the list's query holds and armazenado() reads
 * the table back.
 */
#pragma once
// Two permitted companies and a third one the user may not see, the national index, a title
// species, a commitment of a revenue group, a collection species, two clients (one named with a
// comma and quotes), the user's employee row, and helpers that write titles, open the list,
// save its rows and check refusals.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "module/U_NOVRA.h"

#include <QDate>
#include <algorithm>

class TituloReceberFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        hoje = QDate::currentDate();
        // Company 3 gets no USUARIO_EMPRESA row, which is what keeps it from FATURISTA. The texts
        // hold accented letters, so they are read as UTF-8 below.
        for (const char *sql : {
                 "INSERT INTO NOVRA.CONFIG_NOVRA (MOEDA_NACIONAL, PLANO_CONTAS_UNIFICADO) VALUES (1, 0)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo', 1)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'Filial Norte', 1)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (3, 'Empresa Alheia', 1)",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 2)",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'Despesas', 'D')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Receita de vendas', 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (501, 'Compras', 1, 2)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (7, 'Cobrança Bancária', 'CO')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (800, 'Clientes', 1)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE) VALUES (20, 'CARNES BOI LTDA', 'Boi Gordo', 800)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (21, 'Açougue Sul, Filial \"Centro\"', 800)",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'Faturista', 'FATURISTA', 1)",
             })
            host(QString::fromUtf8(sql));
    }

    void TearDown() override
    {
        // The form goes before the base is torn down. The global must return to null, or the next
        // test's lista() would reuse a deleted form; when no test step opened the list, deleting
        // null does nothing.
        delete F_Titulo_Receber_Novo;
        F_Titulo_Receber_Novo = nullptr;
        ModuleFixture::TearDown();
    }

    // A stored title of company 1 for client 20, species DUP, commitment 500, due in 10 days,
    // created by the test user; "SQL:" values are written as SQL text.
    void titulo(int chave, const QVariantMap &campos = {})
    {
        QVariantMap v{{"SEQUENCIAL_TITULO_RECEBER", chave}, {"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_CLIENTE", 20},
                      {"SEQUENCIAL_ESPECIE_TITULO", 1},     {"CODIGO_EMPENHO", 500}, {"CODIGO_INDICE", 1}, {"ORIGEM", "D"},
                      {"NUMERO_TITULO", QStringLiteral("T%1").arg(chave)}, {"VALOR", 100}, {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE)"},
                      {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 10"}, {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) + 10"},
                      {"USUARIO_CRIACAO", "FATURISTA"}};
        // Given fields replace the defaults of the same name and the others are added. Title 3 of
        // cenario() changes only DATA_VENCIMENTO to three days ago, so its
        // DATA_VENCIMENTO_ORIGINAL stays ten days ahead.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            v[it.key()] = it.value();
        insereLinha(QStringLiteral("NOVRA_FIN.TITULO_RECEBER"), v);
    }

    // Open and due later (1, 2), open and overdue (3), settled (4 due later, 5 overdue), another
    // company (6), a company the user may not see (8), another user's (9), keys 100 and 150.
    void cenario()
    {
        titulo(1, {{"NUMERO_TITULO", "XAB-1"}, {"VALOR", 150}});
        titulo(2, {{"NUMERO_TITULO", "CD-2"}, {"VALOR", 80}, {"CODIGO_CLIENTE", 21}, {"ID_ESPECIE_COBRANCA", 7}});
        titulo(3, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 3"}});
        // The received 300.5 differs from the value of 300, so a test can tell which of the two
        // columns it is reading.
        titulo(4, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}, {"VALOR", 300}, {"VALOR_RECEBIDO", 300.5}, {"CODIGO_TIPO_BAIXA", 2}});
        titulo(5, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE) - 1"}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 5"}, {"NUMERO_TITULO", "ab-5"}});
        titulo(6, {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL", 2}});
        titulo(8, {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_LOCAL", 3}});
        titulo(9, {{"USUARIO_CRIACAO", "OUTRO"}});
    }

    TF_Titulo_Receber_Novo *lista()
    {
        if (!F_Titulo_Receber_Novo) {
            F_Titulo_Receber_Novo = CreateForm<TF_Titulo_Receber_Novo>();
            // The lambda reads hoje at each call, so a day changed after the form was created
            // still counts. It holds this fixture, so the form must not outlive it.
            F_Titulo_Receber_Novo->DataEstacao = [this] { return hoje; };
        }
        return F_Titulo_Receber_Novo;
    }

    static QList<int> chaves(TDataSet *ds)
    {
        QList<int> out;
        const int i = ds->FieldByName("CHAVE")->Index();
        for (int r = 0; r < ds->rowCount(); ++r)
            out << ds->rowValue(r, i).toInt();
        // Sorted so that tests compare which titles came, whatever order the list shows; a title
        // listed twice stays twice.
        std::sort(out.begin(), out.end());
        return out;
    }

    QList<int> busca(int campo, const QString &operador, const QString &texto)
    {
        TF_Titulo_Receber_Novo *l = lista();
        l->ComboBox1->SetItemIndex(campo);
        l->ComboBox1Change();
        // The operator is looked up by its text only after ComboBox1Change has run, in the
        // operators as they stand for the chosen field.
        l->ComboBox2->SetItemIndex(l->ComboBox2->findText(operador));
        l->Word_Search->SetText(texto);
        l->B_Pesquisa->Click();
        return chaves(l->Q_Titulo_Receber);
    }

    // Stores what the list's query holds in one transaction.
    void grava(TQuery *q)
    {
        TDatabase *db = q->database();
        db->StartTransaction();
        try {
            // A row still being typed is posted inside the try, so a refusal by Post also rolls
            // back and reaches the caller.
            if (q->State() == TDataSetState::dsInsert || q->State() == TDataSetState::dsEdit)
                q->Post();
            q->ApplyUpdates();
            db->Commit();
        } catch (...) {
            db->Rollback();
            throw;
        }
        // Reached only after the commit: when storing fails, the changes stay pending in the
        // query.
        q->CommitUpdates();
    }

    // Posts the row, expecting a refusal with that text that leaves the row in its state.
    void postRecusado(TDataSet *ds, const QString &texto)
    {
        const TDataSetState antes = ds->State();
        const size_t caixas = dialogs->shown.size();
        EXPECT_THROW(ds->Post(), EAbort);
        // Exactly one new box must have appeared, or lastText() would be the text of an earlier
        // one. A failure here leaves only this helper, not the test.
        ASSERT_EQ(dialogs->shown.size(), caixas + 1);
        EXPECT_EQ(dialogs->lastText(), texto);
        EXPECT_EQ(ds->State(), antes);
    }

    QVariant armazenado(int chave, const QString &coluna)
    {
        // A column name cannot be bound, so it goes into the text; the key is bound.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c").arg(coluna), {{"c", chave}});
    }

    QDate hoje;
    ScopedModal modal;
};

