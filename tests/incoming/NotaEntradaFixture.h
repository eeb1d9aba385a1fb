#pragma once
// The incoming-invoice record on a small fixture: two companies (one of country 598), suppliers
// active, with an inactive entity and blocked, categories of each kind the rules read, document
// models electronic and not, states with and without the tax authority's code. The workspace and
// its hidden detail are created as the unattended imports create them.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

#include "xml/XmlDom.h"

#include <functional>
#include <memory>

// The word-search dialog the lookups open: made for a test when no one made it, freed after.
class PesquisaDoTeste {
public:
    void cria()
    {
        if (!F_PesquisaGlobal5) {
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(nullptr);
            m_propria = true;
        }
    }
    void libera()
    {
        if (m_propria) {
            delete F_PesquisaGlobal5;
            F_PesquisaGlobal5 = nullptr;
            m_propria = false;
        }
    }

private:
    bool m_propria = false;
};

class NotaEntradaFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 0 FROM DUAL",
                 "INSERT INTO NOVRA_FIS.PAIS (ID_PAIS, NOME, CODIGO_PAIS) VALUES (1, 'Brasil', 55)",
                 "INSERT INTO NOVRA_FIS.PAIS (ID_PAIS, NOME, CODIGO_PAIS) VALUES (2, 'Uruguai', 598)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, ID_PAIS) VALUES (1, 'Frigorífico Um', '60.701.190/0001-04', 'SP', 1)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, ID_PAIS) VALUES (2, 'Frigorífico Uruguai', '60.701.190/0002-87', 'SP', 2)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (100, 'Fornecedor Sul', 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (101, 'Inativo Ltda', 0)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                 "VALUES (10, 'Fornecedor Sul', 100, '11.222.333/0001-81', 'SP', 'A')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                 "VALUES (11, 'Inativo Ltda', 101, '22.333.444/0001-05', 'SP', 'A')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                 "VALUES (12, 'Bloqueado SA', 100, '33.444.555/0001-30', 'SP', 'I')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (7, 'Transportes Rota', 100)",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'São Paulo', 35)",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME) VALUES ('MT', 'Mato Grosso')",
                 "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (1, '55', 'NF-e', 1)",
                 "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (2, '01', 'Nota Fiscal', 0)",
                 "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (3, '57', 'CT-e', 0)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (1, 'Compra', 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (2, 'Desativada', 0)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO) "
                 "VALUES (3, 'Restrita', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, SOLICITA_NUMERO_RECEPCAO) "
                 "VALUES (4, 'Com recepção', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, IMPRIME_NOTA) VALUES (5, 'Emissão própria', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, POSSUI_RECEPCAO_FISICA) "
                 "VALUES (6, 'Recepção física', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO, NOTA_COMPLEMENTO) "
                 "VALUES (7, 'Complemento de devolução', 1, 1, 1)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (30, 'Cliente Norte', '44.555.666/0001-07', 'SP', 100)",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, ESPECIE, SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA) VALUES (1, '1', 'NFE', '5', 'NFE')",
             })
            host(QString::fromUtf8(sql));
        ws = std::make_unique<TF_Nota_Entrada_Novo>();
        F_Nota_Entrada_Novo = ws.get();
        detalhe = new TF_Nota_Entrada_Detalhe_Novo(ws.get());
        F_Nota_Entrada_Detalhe_Novo = detalhe;
        detalhe->LigaNota(ws->DS_Nota_Entrada);
        detalhe->MainTable = ws->Q_Nota_Entrada;
        NotaImportadaXML = false;
        ImportacaoMultiCTeEmAndamento = false;
        abreLista();
    }
    void TearDown() override
    {
        ImportacaoMultiCTeEmAndamento = false;
        NotaImportadaXML = false;
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        ws.reset();
        ModuleFixture::TearDown();
    }

public:  // the case tables' steps reach the note through the fixture
    TQuery *nota() { return ws->Q_Nota_Entrada; }
    TField *f(const char *nome) { return nota()->FieldByName(QString::fromLatin1(nome)); }

    // Every note of every situation and day.
    void abreLista()
    {
        TQuery *q = nota();
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(0);
        for (const char *s : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO", "FECHADA", "CANCELADA", "DENEGADA"})
            q->ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
        q->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        q->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
        q->Open();
    }

    // A new note of supplier 10, category 1, model 01, as the detail fills it.
    void novaNota()
    {
        nota()->Insert();
        const std::pair<const char *, QVariant> valores[] = {
            {"CODIGO_FORNECEDOR", 10},
            {"RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("Fornecedor Sul")},
            {"CGC_FORNECEDOR", QStringLiteral("11.222.333/0001-81")},
            {"UF_CLIENTE_FORNECEDOR", QStringLiteral("SP")},
            {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
            {"ID_MODELO_DOCUMENTO_EFD", 2},
            {"CODIGO_MODELO_DOCUMENTO", QStringLiteral("01")},
            {"NOTA_ENTRADA", 1234},
            {"SERIE", QStringLiteral("1")},
            {"ESPECIE", QStringLiteral("NFE")},
            {"DATA_EMISSAO", QDateTime(QDate(2026, 12, 10), QTime(0, 0))},
            {"VALOR_TOTAL", 100.0},
            {"TOTAL_PRODUTOS", 100.0},
        };
        for (const auto &[c, v] : valores)
            f(c)->SetValue(v);
    }
    // The detail's save: empty when it stored the note, else the error's text ("Abort" for the
    // silent abort after a box).
    QString grava()
    {
        try {
            detalhe->Grava();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    // An action's outcome: empty when it ran, "Abort" after a box, else the error's text.
    template <class F>
    static QString tenta(F &&fn)
    {
        try {
            fn();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    int notas() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA")).toInt(); }
    // A valid key of supplier 10's NF-e 1234, series 1, of December 2026.
    static QString chaveValida()
    {
        const QString c43 = QStringLiteral("35") + QStringLiteral("2612") + QStringLiteral("11222333000181") + QStringLiteral("55") + QStringLiteral("001")
                            + QStringLiteral("000001234") + QStringLiteral("1") + QStringLiteral("12345678");
        return c43 + QString::number(chaves::digito(c43));
    }

    std::unique_ptr<TF_Nota_Entrada_Novo> ws;
    TF_Nota_Entrada_Detalhe_Novo *detalhe = nullptr;

    // A configuration column, the row made when the installation has none.
    void configuraNovra(const char *coluna, const QVariant &valor)
    {
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (0)"));
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET %1 = :V").arg(QString::fromLatin1(coluna)), {{"V", valor}});
    }
};

// The workspace as the host creates it (its own detail), on the record's fixture, with the
// configuration that turns it on and company 1's NF-e parameters.
class NotaEntradaWorkspaceFixture : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // The record fixture's own workspace goes; this one is created as the host creates it.
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        ws.reset();
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1"));
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)"));
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, TIPO_EMISSOR = 1, "
                            "FLUXO_ENTRADA = 'EN', ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1"));
    }
    void cria()
    {
        ws.reset(CreateForm<TF_Nota_Entrada_Novo>());
        F_Nota_Entrada_Novo = ws.get();
        detalhe = F_Nota_Entrada_Detalhe_Novo;
    }
    // A stored note of company 1 in a situation, entered days ago.
    void notaGravada(int chave, const char *situacao, int numero, int diasAtras = 1, const char *chaveAcesso = nullptr, QVariant idNfe = QVariant())
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, CHAVE_ACESSO_NFE, ID_NOTA_FISCAL) "
                            "VALUES (:K, 1, 10, 1, :N, '1', 'NFE', 'M', :S, TRUNC(SYSDATE) - :D, :C, :NF)"),
             {{"K", chave}, {"N", numero}, {"S", QString::fromLatin1(situacao)}, {"D", diasAtras},
              {"C", chaveAcesso ? QVariant(QString::fromLatin1(chaveAcesso)) : QVariant()}, {"NF", idNfe}});
    }
};

// The text of what a step raises (the XML platform's message for its own errors); empty when it
// raises nothing.
inline QString ErroDoPasso(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EXMLDocError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// A record editor left with Esc: its question on a changed row, answered No.
inline void deixaComEsc(ScopedDialogs &dialogs, TDataSet *d)
{
    if ((d->State() == TDataSetState::dsInsert || d->State() == TDataSetState::dsEdit) && (d->UpdatesPending() || DataSetModificado(d)))
        dialogs->expect(IDNO);
}
