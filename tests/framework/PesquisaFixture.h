#pragma once
// The module bound to a test host with a small table of people to search, filter and sort, and a
// scripted modal runner.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "db/DatabaseError.h"
#include "db/Query.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

class PesquisaFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host("CREATE TABLE NOVRA.TESTE_PESSOA (CODIGO NUMBER(10), NOME VARCHAR2(60), CIDADE VARCHAR2(60), ATIVO NUMBER(1), "
             "NASCIMENTO DATE)");
        struct Linha {
            int codigo;
            const char *nome;
            const char *cidade;
            int ativo;
            const char *data;
        } linhas[] = {
            {1, "JOSÉ DA SILVA", "SÃO PAULO", 1, "05/01/2024"},
            {2, "MARIA SOUZA", "CURITIBA", 1, "20/01/2024"},
            {3, "JOÃO PEREIRA", "SÃO PAULO", 0, "10/02/2024"},
            {4, "ANA 50% OFF", nullptr, 1, "31/01/2024"},
            {5, "D'ÁVILA LTDA", "RECIFE", 0, nullptr},
        };
        for (const Linha &l : linhas)
            host("INSERT INTO NOVRA.TESTE_PESSOA VALUES (:c, :n, :ci, :a, TO_DATE(:d, 'DD/MM/YYYY'))",
                 {{"c", l.codigo}, {"n", QString::fromUtf8(l.nome)}, {"ci", l.cidade ? QVariant(QString::fromUtf8(l.cidade)) : QVariant()},
                  {"a", l.ativo}, {"d", l.data ? QVariant(QString::fromLatin1(l.data)) : QVariant()}});
    }

    // Denies rights to the test user on every screen.
    void negaDireitos(int noInsert, int noUpdate, int noDelete)
    {
        host("INSERT INTO NOVRA.PERMISSAO_TELA (USERNAME, FORM, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (:u, '*', :i, :a, :e)",
             {{"u", database.user()}, {"i", noInsert}, {"a", noUpdate}, {"e", noDelete}});
    }

public:
    static std::unique_ptr<TQuery> consulta(const QString &sql, QObject *owner = nullptr)
    {
        auto q = std::make_unique<TQuery>(owner);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(sql);
        return q;
    }

    // The values of one column of every row, in order.
    static QVariantList coluna(TDataSet *ds, const QString &campo)
    {
        QVariantList out;
        const int i = ds->FieldByName(campo)->Index();
        for (int r = 0; r < ds->rowCount(); ++r)
            out << ds->rowValue(r, i);
        return out;
    }
    static QList<int> codigos(TDataSet *ds, const QString &campo = QStringLiteral("CODIGO"))
    {
        QList<int> out;
        for (const QVariant &v : coluna(ds, campo))
            out << v.toInt();
        return out;
    }

protected:
    static void tecla(TForm *form, QWidget *alvo, int key, const QString &texto = QString())
    {
        form->SetActiveControl(alvo);
        form->dispatchKey(alvo, key, Qt::NoModifier, texto);
    }

    ScopedModal modal;
};
