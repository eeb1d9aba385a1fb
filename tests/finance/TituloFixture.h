/*
 * Seeds a database through host() and drives the payable title list and its editor without showing
 * them. The rows of SetUp come first, because titulo() names company 1, supplier 10 and species 1
 * by key. A test writes titles with titulo(), loads them with abrePorChave() or edita(), changes
 * fields, then saves with grava() or expects a refusal with postRecusado(). armazenado() reads the
 * table itself, so a test can tell what was stored from what the dataset still holds. lista()
 * creates the global form on first use and TearDown deletes it, so no form carries over to the
 * next test.
 */
#pragma once
// Two permitted companies and a third one the user may not see, the national index and a foreign
// one with its values, three title species granted to the user, suppliers (active, inactive, with
// an inactive entity), the user's employee row, and helpers that write titles and open the list.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "module/U_NOVRA.h"

#include <QDate>
#include <algorithm>

class TituloFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // This is the client's day, while titulo() dates its rows with the server's SYSDATE;
        // comparisons between the two hold as long as both clocks are on the same day.
        hoje = QDate::currentDate();
        // Rows go in by list order, so companies, species and entities exist before the grants and
        // suppliers that name them. Company 3 and species 4 get no grant, which makes them the
        // negative cases. Index 2 is worth 5 from ten days ago, 5.2 from yesterday and 9.9 from
        // tomorrow: the latest value not after today is 5.2, and a lookup that ignores the date
        // would pick 9.9.
        for (const char *sql : {
                 "INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, MOEDA_NACIONAL, APROVACAO_PAGAMENTO) VALUES (1, 1, 0)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo', 1)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'Filial Norte', 1)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (3, 'Empresa Alheia', 1)",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 2)",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 1)",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 10, 5)",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 1, 5.2)",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) + 1, 9.9)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'TIT', 'Título')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'NF', 'Nota Fiscal')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'RPA', 'Recibo')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'FATURISTA')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (2, 'FATURISTA')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (3, 'FATURISTA')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (100, 'Alfa', 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (101, 'Beta', 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (102, 'Gama', 0)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO, ID_ENTIDADE) "
                 "VALUES (10, 'FORNECEDOR ABC LTDA', 'Alfa', 'A', 100)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO, ID_ENTIDADE) "
                 "VALUES (11, 'Beta Insumos', 'Beta', 'A', 101)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (12, 'Inativo SA', 'I')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, ID_ENTIDADE) VALUES (13, 'Gama Ltda', 'A', 102)",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'Faturista', 'FATURISTA', 1)",
             })
            host(QString::fromUtf8(sql));
    }

    void TearDown() override
    {
        // Deleting null is harmless, so tests that never opened the list pass here too. The
        // pointer must be cleared, since lista() tests it and would otherwise hand out a deleted
        // form.
        delete F_Titulo_Pagar;
        F_Titulo_Pagar = nullptr;
        ModuleFixture::TearDown();
    }

public:
    // A stored title of company 1 for supplier 10, species DUP, due in 10 days, created by the
    // test user; "SQL:" values are written as SQL text.
    void titulo(int chave, const QVariantMap &campos = {})
    {
        QVariantMap v{{"SEQUENCIAL_TITULO_PAGAR", chave}, {"CODIGO_EMPRESA", 1},      {"CODIGO_EMPRESA_LOCAL", 1},
                      {"CODIGO_FORNECEDOR", 10},         {"SEQUENCIAL_ESPECIE_TITULO", 1}, {"NUMERO_TITULO", QStringLiteral("T%1").arg(chave)},
                      {"CODIGO_INDICE", 1},              {"ORIGEM", "D"},         {"VALOR", 100},
                      {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE)"}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 10"},
                      {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) + 10"}, {"USUARIO_CRIACAO", "FATURISTA"},
                      {"SITUACAO_APROVACAO", "N"}, {"TIPO_DESCONTO", "P"}};
        // Overrides replace defaults by column and may add new ones: titulo(7, {{"VALOR", 250}})
        // still gets number T7 and supplier 10. Overriding DATA_VENCIMENTO leaves
        // DATA_VENCIMENTO_ORIGINAL at ten days ahead.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            v[it.key()] = it.value();
        QStringList colunas, valores;
        QVariantMap binds;
        for (auto it = v.begin(); it != v.end(); ++it) {
            colunas << it.key();
            // Only string values are examined for the prefix; its four characters are cut off, so
            // "SQL:TRUNC(SYSDATE)" enters the VALUES list as TRUNC(SYSDATE) and is evaluated by
            // the server.
            if (it.value().typeId() == QMetaType::QString && it.value().toString().startsWith(QLatin1String("SQL:"))) {
                valores << it.value().toString().mid(4);
            } else {
                // The placeholder carries the column's name, so VALOR becomes :VALOR and finds its
                // bind under the same key. Both lists grow in the same pass, which keeps columns
                // and values aligned.
                valores << QLatin1Char(':') + it.key();
                binds[it.key()] = it.value();
            }
        }
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (%1) VALUES (%2)").arg(colunas.join(','), valores.join(',')), binds);
    }

    TF_Titulo_Pagar *lista()
    {
        if (!F_Titulo_Pagar) {
            F_Titulo_Pagar = CreateForm<TF_Titulo_Pagar>();
            // The lambda reads hoje at call time, so a test may move the day after the form
            // exists. It captures the fixture, which therefore has to outlive the form.
            F_Titulo_Pagar->DataEstacao = [this] { return hoje; };
        }
        return F_Titulo_Pagar;
    }

    // The list opened as another screen opens it: without showing it, for a key (0: none).
    TQuery *abrePorChave(double chave, double empresa = 0)
    {
        TF_Titulo_Pagar *l = lista();
        // Reopening makes the company query read again, so rows written by the test since the last
        // call are included. The title query is likewise closed before its parameters change.
        l->Q_Empresa->Close();
        l->Q_Empresa->Open();
        TQuery *q = l->Q_TituloPagar;
        q->Close();
        q->ParamByName("CHAVE")->SetAsFloat(chave);
        q->ParamByName("EMPRESA")->SetAsFloat(empresa);
        q->ParamByName("USUARIO")->SetAsString(UsuarioBanco());
        q->ParamByName("ABERTO")->SetAsString("S");
        q->ParamByName("LIQUIDADO")->SetAsString("N");
        q->ParamByName("VENCIDO")->SetAsString("N");
        q->Open();
        return q;
    }

    // The list's editor, the list created when needed.
    TF_Titulo_Pagar_Detalhe *editor()
    {
        // Called for its side effect: the editor's global pointer is read only after the list
        // exists.
        lista();
        return F_Titulo_Pagar_Detalhe;
    }
    // The title opened for editing as the list's own "Altera" does, not shown.
    TDataSet *edita(int chave)
    {
        TQuery *q = abrePorChave(chave);
        // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(q->IsEmpty());
        // Set before Edit(), so that handlers reacting to the state change already find the flag
        // on.
        editor()->AtivaOuDesativa = true;
        q->Edit();
        return q;
    }

    // The keys the list holds, in ascending order.
    static QList<int> chaves(TDataSet *ds)
    {
        QList<int> out;
        const int i = ds->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Index();
        for (int r = 0; r < ds->rowCount(); ++r)
            out << ds->rowValue(r, i).toInt();
        // Sorting frees the comparison from the query's own order. Duplicates stay, so a title
        // returned twice by a join shows up twice.
        std::sort(out.begin(), out.end());
        return out;
    }

    QVariant armazenado(int chave, const QString &coluna)
    {
        // The column is pasted in as SQL text, so an expression works as well as a name; the key
        // is bound.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :c").arg(coluna), {{"c", chave}});
    }

    // Posts the row, expecting a refusal with that text that leaves the row in its state.
    void postRecusado(TDataSet *ds, const QString &texto)
    {
        const TDataSetState antes = ds->State();
        const size_t caixas = dialogs->shown.size();
        EXPECT_THROW(ds->Post(), EAbort);
        // Exactly one new box is required, so a refusal that warns twice fails as well as a silent
        // one.
        ASSERT_EQ(dialogs->shown.size(), caixas + 1);
        EXPECT_EQ(dialogs->lastText(), texto);
        EXPECT_EQ(ds->State(), antes);
    }

    // Stores what the dataset holds in one transaction.
    void grava(TQuery *q)
    {
        TDatabase *db = q->database();
        db->StartTransaction();
        // A row still being edited is posted first so that it joins the cached updates that
        // ApplyUpdates sends. CommitUpdates comes after the commit, so the cache is not cleared
        // before the database has accepted the rows.
        if (q->State() == TDataSetState::dsInsert || q->State() == TDataSetState::dsEdit)
            q->Post();
        q->ApplyUpdates();
        db->Commit();
        q->CommitUpdates();
    }

    QDate hoje;
    ScopedModal modal;
};
