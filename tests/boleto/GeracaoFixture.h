/*
 * Puts the rows a slip needs into the test database before a test and replaces the desktop file
 * launcher with one that only records. Derived fixtures call this SetUp first and then add to or
 * change the seeded rows, as Homologacao does with its pair of species 5 and account 10. Tests
 * drive the slip code, then look at the database through the small query helpers and at the
 * recorded launches. TearDown puts the former launcher back.
 */
#pragma once
// A company with one bank account of bank 341 (nosso números from 1001), a customer with three
// financial e-mails, invoice 4711 (note 7001) with titles 502 and 504, and title 501 without
// invoice; the e-mail template of the slips; the shell routine recorded instead of run.
#include "../support/ModuleFixture.h"
#include "../support/ScriptedModal.h"
#include "BoletoTestSupport.h"
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"

#include <QFile>

class GeracaoBoleto : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base runs first because the statements below already go through its host().
        ModuleFixture::SetUp();
        // The rows hang together by literal ids: bank 341 points to account 10, that to agency 1,
        // and species 5 to carteira 109. They are not strictly parent first: NOVRA_FIN.PARAMETROS
        // names auto text 1 before it is inserted, and AGENCIA names bank 341 before BANCO has it.
        // Changing an id means changing it in the tests too.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, CEP, BAIRRO, CIDADE, UF) "
                 "VALUES (1, 'Frigorifico Matriz SA', '12.345.678/0001-99', 'Av. Industrial', '1', '13050000', 'Distrito', 'Campinas', 'SP')",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1)",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_COMPROVANTE_ENTREGA, ENVIAR_EMAIL_BOLETO, ID_AUTO_TEXTO) VALUES (1, 0, 1, 1)",
                 "INSERT INTO NOVRA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
                 "VALUES (1, 'Boletos', 'financeiro@matriz.com.br')",
                 "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (1, 1, "
                 "'Boleto da NF <TITULO_NUMERO_NOTA> - <EMPRESA_RAZAO_SOCIAL>', "
                 "'Prezado <CLIENTE_RAZAO_SOCIAL> (<CLIENTE_CNPJ>), vence em <TITULO_DATA_VENCIMENTO>. Anexo: <LISTA_ANEXO>.[<CLIENTE_LISTA_ATRASADOS>]')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (900, 'Acougue Sao Jorge', 90)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL VALUES (1, 900, 'FI', 'contas@saojorge.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL VALUES (2, 900, 'CO', 'vendas@saojorge.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL VALUES (3, 900, 'FI', 'pagar@saojorge.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL VALUES (4, 900, 'FI', 'dono@saojorge.com.br')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP, ID_ENTIDADE) "
                 "VALUES (90, 'Acougue Sao Jorge', '98.765.432/0001-10', 'J', 'Rua Principal', '5', 'Vila', '13000-000', 900)",
                 "INSERT INTO NOVRA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO) VALUES ('109', '109', 'DM')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA) VALUES (5, 'Boleto', 'CO', '109')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, NOME) VALUES (1, 341, '0057', '3', 'Centro')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, "
                 "CODIGO_CEDENTE, DIGITO_CEDENTE, CODIGO_EMPRESA, NOSSO_NUMERO_INI) VALUES (10, '12345', '7', 1, 'Frigorifico Boa Carne', '12345', '6', 1, 1001)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_DOCUMENTO_BOLETO, LOCAL_PAGAMENTO) "
                 "VALUES (341, 'Itau', 10, 'N', 'PAGAVEL EM QUALQUER BANCO')",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_PEDIDO, CODIGO_REPRESENTANTE) VALUES (3001, 1, 90, 88, 7)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (800, 1)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE) VALUES (61, 'A', 4711, '1')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
                 "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, SITUACAO) VALUES (7001, 4711, 1, 3001, 90, 800, 61, 'I')",
             })
            host(QString::fromUtf8(sql));
        // Due dates are fixed while tests pass the current date as base date, so the titles are
        // not yet due only as long as today is before them.
        titulo(501, "A-501", "2030-05-10", 1000, false);
        titulo(502, "4711/1", "2030-06-10", 800, true);
        titulo(504, "4711/2", "2030-07-10", 700, true);
        // Tests obtain the expected mark from AssinaChaveHomologacao instead of a literal, so they
        // do not depend on the value stored here.
        sys::setSetting("seguranca/chave_homologacao_boleto", randomSecret(32));
        sys::setSetting("seguranca/chave_texto", randomSecret(47));
        // The call hands back the executor in force until now, kept for TearDown. The lambda
        // captures this, so it must not stay installed after the fixture is gone.
        m_executorAnterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) {
            // Only the file name is kept, so a verb "print" with "/tmp/x/a.pdf" gives "print
            // a.pdf" and expectations need no directory.
            shell << verbo + QLatin1Char(' ') + QFileInfo(arquivo).fileName();
            arquivos << arquivo;
            // The answer is true whatever the verb, and whether or not the file exists.
            return true;
        });
    }
    void TearDown() override
    {
        // Restored before the base is torn down, so no later test reaches this object's lists.
        DefineExecutorArquivo(m_executorAnterior);
        ModuleFixture::TearDown();
    }

    // Inserts one open title of company 1, species 5 and bank 341. The due date must be written
    // YYYY-MM-DD, and cliente defaults to the seeded customer 90.
    void titulo(int seq, const char *numero, const char *vencimento, double valor, bool daNota, int cliente = 90)
    {
        // Each arg() fills the lowest marker left: seq %1, cliente %2, then numero and vencimento
        // together %3 and %4, and valor %5.
        host(QString("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                     "CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (%1, 1, 5, 341, %2, '%3', "
                     "TO_DATE('2024-04-10', 'YYYY-MM-DD'), TO_DATE('%4', 'YYYY-MM-DD'), %5)")
                 .arg(seq).arg(cliente).arg(numero, vencimento).arg(valor));
        // Without this row the title has no link to note 7001, which is how 501 differs from 502
        // and 504.
        if (daNota)
            host(QString("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 7001)").arg(seq));
    }

    // A slip service form as its callers create it.
    std::unique_ptr<TF_eDocImpressaoBoleto> servico()
    {
        // The pointer owns the form, which is destroyed when the test's variable goes out of
        // scope.
        return std::unique_ptr<TF_eDocImpressaoBoleto>(CreateForm<TF_eDocImpressaoBoleto>());
    }
    // Adds one id to the list numbered chave; repeated calls with the same number extend that
    // list. Homologacao puts title 501 in list 10.
    void chave(int chave, int valor) { host(QString("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (%1, %2)").arg(chave).arg(valor)); }
    // A NULL result also reads as 0.
    int contar(const QString &sql) { return hostScalar(sql).toInt(); }
    QByteArray pdfGuardado(int seq)
    {
        // A title may have several stored slips; the descending id puts the latest one first.
        return hostScalar(QString("SELECT BOLETO_IMPRESSO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1 "
                                  "ORDER BY ID_TITULO_RECEBER_BOLETO DESC").arg(seq))
            .toByteArray();
    }
    static QByteArray lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        // A file that cannot be opened gives the same empty array as an empty file, so check for
        // content before comparing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList shell;     // "verb file-name" of every file handed to the desktop
    // Filled together with shell, so equal indexes refer to the same launch.
    QStringList arquivos;  // their full paths
    ScopedModal modal;

private:
    TExecutorArquivo m_executorAnterior;
};
