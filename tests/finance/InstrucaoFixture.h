/*
 * Fills the tables the collection-instruction screen reads and gives its tests short ways to drive
 * the screen. SetUp() stores the catalogue but no title: a test adds titles with titulo(), creates
 * the form with tela() and shows it itself. instrucao(), busca() and vaiPara() then act as the
 * user would, calling the handlers directly. The answer to a dialog, from detalhe() or from modal,
 * has to be queued before the click that opens the dialog. The form is held in the global
 * F_Instrucao_Titulo, which TearDown() deletes and clears so that the next test starts with a new
 * one.
 */
#pragma once
// The collection-instruction screen over a small catalogue: instructions of every complement
// kind and title field (one above the company's search limit, one the user may not use), two
// banks with an account of the second for the local company, charge species of each bank and
// a wallet one, and open titles of two companies (one settled), in the module's dialect on
// either server.
#include "../support/ModuleFixture.h"
#include "../support/ScriptedModal.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"

#include <QDate>
#include <ostream>

// GoogleTest finds this overload through the argument's namespace and prints a QString as quoted
// UTF-8 text when a comparison fails. It is inline because the header may be included in several
// sources.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class InstrucaoFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Parents come before the rows that name them. Of the three accounts, only 100 fits both
        // company 1 and bank 2: 101 has the right bank but belongs to company 3, and 102 has the
        // right company but belongs to bank 1. Charge species 7 and 8 differ in bank, daily
        // interest and fine, so a change from one to the other shows in each of them.
        for (const char *sql : {
                 "INSERT INTO NOVRA.CONFIG_NOVRA (MOEDA_NACIONAL, CALCULO_MORA, CALCULO_MULTA) VALUES (1, 'metodo_c', 'METODO_A')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial Norte')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Empresa Alheia')",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 2 FROM DUAL",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, "
                 "INSTRUCAO_PARCIAL_DEPOSITO, INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO, "
                 "DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO, CODIGO_BONIFICACAO) VALUES (1, 50, 11, 12, 13, 14, 15, 16, 17, 18, 19)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (20, 'CARNES BOI LTDA')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (21, 'Açougue Sul')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, REMESSA_BANCARIA) VALUES (1, 'DUP', 'Duplicata', 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, REMESSA_BANCARIA) VALUES (2, 'NP', 'Promissória', 0)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'Banco Dois')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (10, 2, '0001', 'Centro')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (11, 1, '0002', 'Norte')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, NUMERO_CONTA, NOME) "
                 "VALUES (100, 10, 1, '12345', 'Conta Movimento')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, NUMERO_CONTA, NOME) "
                 "VALUES (101, 10, 3, '777', 'Conta Alheia')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, NUMERO_CONTA, NOME) "
                 "VALUES (102, 11, 1, '555', 'Conta Banco Um')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA, "
                 "COBRANCA_ELETRONICA) VALUES (7, 'Cobrança Banco Um', 'CO', 1, 1, 2, 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA, "
                 "COBRANCA_ELETRONICA) VALUES (8, 'Cobrança Banco Dois', 'CO', 2, 2, 3, 0)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9, 'Carteira', 'CA')",
             })
            host(QString::fromUtf8(sql));
        // Code, description, field, complement kind, takes a complement, updates the title, remits.
        struct Catalogo {
            int codigo;
            // tipo steers what the dialog accepts: the tests get a date check with "D" and a
            // refusal of negatives with "N", while the "V" instruction ends up with "." as its
            // complement.
            const char *descricao, *campo, *tipo;
            int complemento, atualiza, remessa;
        };
        // Codes 11 to 18 are the ones PARAMETROS names above. 60 lies over that company's limit of
        // 50, and 9 is the one left without a permission.
        const Catalogo catalogo[] = {
            {1, "Conceder abatimento", "A", "N", 1, 1, 1},   {2, "Protestar", "G", "V", 1, 0, 1},
            {3, "Pedido de baixa", "G", "C", 0, 0, 1},        {4, "Prorrogar vencimento", "G", "D", 1, 0, 0},
            {5, "Alterar espécie de cobrança", "I", "N", 1, 1, 0}, {6, "Conceder desconto", "T", "N", 1, 1, 0},
            {7, "Alterar valor", "V", "N", 1, 1, 0},          {8, "Alterar empresa local", "L", "N", 1, 1, 0},
            {9, "Sem permissão", "G", "C", 1, 0, 0},          {60, "Instrução especial", "G", "C", 1, 0, 0},
            {11, "Abatimento parcial", "A", "N", 1, 1, 1},    {12, "Abatimento integral", "A", "N", 1, 1, 1},
            {13, "Parcial depósito", "A", "N", 1, 1, 0},      {14, "Integral depósito", "A", "N", 1, 1, 0},
            {15, "Classificação sem envio", "A", "N", 1, 1, 0}, {16, "Classificação com envio", "A", "N", 1, 1, 1},
            {17, "Outra venda com envio", "A", "N", 1, 1, 1}, {18, "Outra venda sem envio", "A", "N", 1, 1, 0},
        };
        for (const Catalogo &c : catalogo) {
            host(QStringLiteral("INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, "
                                "COMPLEMENTO, ATUALIZA_TITULO, GERA_REMESSA, VISIVEL_TITULO_RECEBER) VALUES (:C, :D, :F, :T, :K, :A, :R, 1)"),
                 {{"C", c.codigo}, {"D", QString::fromUtf8(c.descricao)}, {"F", c.campo}, {"T", c.tipo}, {"K", c.complemento},
                  {"A", c.atualiza}, {"R", c.remessa}});
            // Code 9 exists but gets no user row, so a test can tell "not permitted" from
            // "unknown".
            if (c.codigo != 9)
                host(QStringLiteral("INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) SELECT :C, USER FROM DUAL"),
                     {{"C", c.codigo}});
        }
    }

    void TearDown() override
    {
        // The form goes before the base tears down what the form was working on. Clearing the
        // pointer matters as much: tela() creates a form only when it is null.
        delete F_Instrucao_Titulo;
        F_Instrucao_Titulo = nullptr;
        ModuleFixture::TearDown();
    }

    // An open title of company 1, local company 1, species DUP, client 20, origin "D", charged
    // by species 7 through bank 1, due in 10 days.
    void titulo(int chave, const QVariantMap &campos = {})
    {
        // A complete default row, so that a test names just what differs. The dates are server
        // expressions and follow the server's day, not the client's.
        QVariantMap v{{"SEQUENCIAL_TITULO_RECEBER", chave}, {"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_CLIENTE", 20},
                      {"SEQUENCIAL_ESPECIE_TITULO", 1}, {"ORIGEM", "D"}, {"ID_ESPECIE_COBRANCA", 7}, {"CODIGO_BANCO", 1},
                      {"NUMERO_TITULO", QStringLiteral("T%1").arg(chave)}, {"VALOR", 100}, {"ABATIMENTO", 0},
                      {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 2"}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 10"}};
        // Given fields replace a default or add a column: titulo(2, {{"VALOR", 150}}) keeps client
        // 20 and number "T2" but is worth 150.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            v[it.key()] = it.value();
        insereLinha(QStringLiteral("NOVRA_FIN.TITULO_RECEBER"), v);
    }

    // Creates the form at the first call and returns the same one afterwards. devolucao counts
    // only at that first call; a later call with another value changes nothing.
    TF_Instrucao_Titulo *tela(bool devolucao = false)
    {
        if (!F_Instrucao_Titulo) {
            F_Instrucao_Titulo = CreateForm<TF_Instrucao_Titulo>();
            F_Instrucao_Titulo->devolucao = devolucao;
        }
        return F_Instrucao_Titulo;
    }

    // Lists one integer column in the order of the dataset. Rows are read by number, so the
    // current record, which the tests rely on, is not moved by a loop here. An empty dataset gives
    // an empty list, and a null reads as 0.
    static QList<int> chaves(TDataSet *ds, const char *campo = "Chave")
    {
        QList<int> out;
        const int i = ds->FieldByName(QString::fromLatin1(campo))->Index();
        for (int r = 0; r < ds->rowCount(); ++r)
            out << ds->rowValue(r, i).toInt();
        return out;
    }

    // Types the instruction code and leaves the edit.
    void instrucao(TF_Instrucao_Titulo *t, const QString &codigo)
    {
        // The exit handler is called by hand, as no focus moves in the test. It may throw EAbort
        // for a refused code, so tests of refusals call it themselves.
        t->Edit_Instrucao->SetText(codigo);
        t->Edit_InstrucaoExit();
    }

    // campo and operador must be captions exactly as the combos list them, since findText() gives
    // -1 for anything else. Company, period and the other filters stay as the test left them.
    void busca(TF_Instrucao_Titulo *t, const QString &campo, const QString &operador, const QString &valor)
    {
        t->ComboBox1->SetItemIndex(t->ComboBox1->findText(campo));
        t->ComboBox2->SetItemIndex(t->ComboBox2->findText(operador));
        t->Word_Search->SetText(valor);
        t->B_PesquisaClick();
    }

    // Moves the titles list to a key.
    void vaiPara(TF_Instrucao_Titulo *t, int chave)
    {
        // A failed assertion leaves only this helper, and the test goes on. The selection is
        // cleared so that an add takes the current title, not rows selected earlier.
        ASSERT_TRUE(t->Q_Titulo->Locate(QStringLiteral("Chave"), chave)) << chave;
        t->DBGrid1->clearSelection();
    }

    // The dialog answers with a complement and an observation and "&OK".
    void detalhe(const QString &complemento, const QString &observacao, QString *dataMostrada = nullptr)
    {
        // Captured by copy, because the answer runs after detalhe() has returned. Only the pointer
        // dataMostrada is copied, so the string it points to must outlive the dialog.
        modal->expect([=](TForm *f) {
            auto *d = dynamic_cast<TF_Instrucao_Titulo_Detalhe *>(f);
            EXPECT_NE(d, nullptr);
            if (!d)
                return mrCancel;
            // Read before OK is clicked, while the dialog still shows its values.
            if (dataMostrada)
                *dataMostrada = d->AdrockDBDateTimeEdit1->text();
            // An instruction without complement disables the field; its "." is then left alone.
            if (d->DBEdit1->isEnabled() && !d->DBEdit1->ReadOnly())
                d->DBEdit1->setText(complemento);
            d->DBMemo1->SetText(observacao);
            // Leaving the memo is simulated, since setting its text does not move the focus.
            d->DBMemo1->DoExit(d->DBMemo1);
            // The button ends the dialog through its own handler, so the script returns mrNone
            // instead of a result of its own.
            d->B_OK->Click();
            return mrNone;
        });
    }

    QVariant coluna(const QString &sql, const QVariantMap &binds = {}) { return hostScalar(sql, binds); }

    ScopedModal modal;
};
